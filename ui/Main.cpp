#include "ui/Main.h"

#include "core/Listing.h"
#include "platform/PathRules.h"
#include "ui/About.h"
#include "ui/DescriptDlg.h"
#include "ui/HelpContext.h"
#include "ui/HelpViewer.h"
#include "ui/Hints.h"
#include "ui/MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace orva {

MainForm::MainForm(const Workspace& workspace, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent)
    , m_workspace(workspace)
    , m_boxes(boxes)
    , m_report(boxes)
    , m_hints(new Hints(this))
{
    m_boxes.setOwner(this);
    buildWindow();
    m_helpViewer = new HelpViewer(this);
    connectEvents();
    m_report.run([this] { FormCreate(); });
}

MainForm::~MainForm()
{
    // An in-place edit still open is ended as the lists go; no handler takes it any more.
    ListView1->setEditedHandler({});
    ListView5->setEditedHandler({});
    for (QWidget* menu : menus())
        menu->removeEventFilter(this);
    if (m_boxes.owner() == this)
        m_boxes.setOwner(nullptr);
}

void MainForm::setDialogs(DescDlg* descDlg, AboutBox* aboutBox)
{
    m_descDlg = descDlg;
    m_aboutBox = aboutBox;
}

// Every handler runs through the default exception report.
template <typename Handler> auto MainForm::reported(Handler handler)
{
    return [this, handler] { m_report.run([this, handler] { (this->*handler)(); }); };
}

void MainForm::connectEvents()
{
    connect(SpeedButton1, &QToolButton::clicked, &m_handlers,
            reported(&MainForm::SpeedButton1Click));
    connect(eSourceFile, &QLineEdit::textChanged, &m_handlers,
            reported(&MainForm::eSourceFileChange));
    connect(btnGetFile, &QPushButton::clicked, &m_handlers, reported(&MainForm::btnGetFileClick));
    connect(SpeedButton2, &QToolButton::clicked, &m_handlers,
            reported(&MainForm::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, &m_handlers,
            reported(&MainForm::SpeedButton3Click));
    connect(btnExport, &QPushButton::clicked, &m_handlers, reported(&MainForm::btnExportClick));
    connect(btnGetPath, &QPushButton::clicked, &m_handlers, reported(&MainForm::btnGetPathClick));
    connect(PageControl1, &QTabWidget::currentChanged, &m_handlers,
            [this](int index) { pageShown(index); });

    ListView1->setEditedHandler([this](QTreeWidgetItem* row, const QString& text) {
        auto outcome = FileListView::EditOutcome::KeepOldText;
        m_report.run([&] { outcome = ListView1Edited(row, text); });
        return outcome;
    });
    ListView5->setEditedHandler([this](QTreeWidgetItem* row, const QString& text) {
        auto outcome = FileListView::EditOutcome::KeepOldText;
        m_report.run([&] { outcome = ListView5Edited(row, text); });
        return outcome;
    });
    for (FileListView* list : {ListView1, ListView5})
        connect(list, &FileListView::popupOpening, &m_handlers,
                [this, list] { m_popupList = list; });

    connect(MenuItem1, &QAction::triggered, &m_handlers, reported(&MainForm::MenuItem1Click));
    connect(SaveAs1, &QAction::triggered, &m_handlers, reported(&MainForm::SaveAs1Click));
    connect(MenuItem2, &QAction::triggered, &m_handlers, reported(&MainForm::MenuItem2Click));
    connect(Delete1, &QAction::triggered, &m_handlers, reported(&MainForm::Delete1Click));
    connect(Rename1, &QAction::triggered, &m_handlers, reported(&MainForm::Rename1Click));
    connect(Rename2, &QAction::triggered, &m_handlers, reported(&MainForm::Rename1Click));
    connect(EditDescription1, &QAction::triggered, &m_handlers,
            reported(&MainForm::EditDescription1Click));
    connect(Exit1, &QAction::triggered, &m_handlers, reported(&MainForm::Exit1Click));
    connect(Contents1, &QAction::triggered, &m_handlers, reported(&MainForm::Contents1Click));
    connect(About1, &QAction::triggered, &m_handlers, reported(&MainForm::About1Click));

    // F1 asks for the help topic of the control that has the focus; in a menu, that of the menu.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("HelpKey"));
    connect(help, &QShortcut::activated, &m_handlers, [this] {
        m_report.run([this] {
            const QWidget* focus = QApplication::focusWidget();
            showHelp(helpContextFor(focus && isAncestorOf(focus) ? focus : this));
        });
    });
    for (QWidget* menu : menus())
        menu->installEventFilter(this);
}

QList<QWidget*> MainForm::menus() const
{
    return {MainMenu1, File1, Help1, PopupMenu1, PopupMenu2};
}

void MainForm::pageShown(int index)
{
    const QWidget* page = PageControl1->widget(index);
    if (page == tsSelect)
        m_report.run([this] { tsSelectShow(); });
    else if (page == tsExport)
        m_report.run([this] { tsExportShow(); });
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        openHelpFromMenu(watched);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainForm::openHelpFromMenu(QObject* menu)
{
    // The entries carry no help context of their own: the main menu's is 0, and a popup menu
    // falls back to the window's.
    const bool popup = menu == PopupMenu1 || menu == PopupMenu2;
    const int context = popup ? helpContextFor(this) : 0;
    while (QWidget* open = QApplication::activePopupWidget())
        open->close();
    m_report.run([this, context] { showHelp(context); });
}

void MainForm::showHelp(int context)
{
    if (m_helpFile.isEmpty())
        return;
    m_helpViewer->showTopic(m_helpFile, context);
}

void MainForm::closeEvent(QCloseEvent* event)
{
    // The help window opened from the program closes with it.
    m_helpViewer->quit();
    QMainWindow::closeEvent(event);
}

QString MainForm::resultPath() const
{
    return Label2->text();
}

void MainForm::LoadList(FileListView* list)
{
    const std::vector<FileRow> rows = Listings(m_workspace).imported();
    QList<QStringList> texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const FileRow& row : rows)
        texts.append({row.name, row.dateText, row.sizeText, row.description});
    list->setRows(texts);
}

void MainForm::LoadResultFiles()
{
    const std::vector<FileRow> rows = Listings(m_workspace).combined();
    QList<QStringList> texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const FileRow& row : rows)
        texts.append({row.name, row.dateText, row.sizeText});
    ListView5->setRows(texts);
}

// --- Event handlers -------------------------------------------------------------------------

void MainForm::FormCreate()
{
    // The folder paths are the workspace's, set before anything here can fail.
    m_workspace.prepareFolders();
    m_helpFile = m_workspace.helpPath();
    Label2->setText(m_workspace.exportDir());
    Label2->adjustSize();
    LoadList(ListView1);
    PageControl1->setCurrentWidget(tsGather);
    QCoreApplication::processEvents();
}

void MainForm::SpeedButton1Click()
{
    const std::optional<QString> chosen = m_boxes.chooseFileToOpen();
    if (!chosen)
        return;
    eSourceFile->setText(*chosen);
    // Also when the same file was chosen again and the text did not change.
    eSourceFileChange();
}

void MainForm::eSourceFileChange()
{
    eNewName->setText(fileNamePart(eSourceFile->text()));
    eDescription->clear();
}

void MainForm::btnGetFileClick()
{
    // The import is wired in with the file operations.
}

void MainForm::ImportFile()
{
    // The import is wired in with the file operations.
}

void MainForm::tsSelectShow()
{
    LoadList(ListView2);
    ListView3->clear();
}

void MainForm::SpeedButton2Click()
{
    // Selecting files is wired in with the file operations.
}

void MainForm::SpeedButton3Click()
{
    // Deselecting files is wired in with the file operations.
}

void MainForm::tsExportShow()
{
    // Copying the selected list into the combine list is wired in with the file operations.
    LoadResultFiles();
}

void MainForm::btnExportClick()
{
    // The combine is wired in with the file operations.
}

void MainForm::btnGetPathClick()
{
    // The button stays disabled: the result path is always the Export folder.
}

FileListView::EditOutcome MainForm::ListView1Edited(QTreeWidgetItem*, const QString&)
{
    // Renaming an imported file is wired in with the file operations; until then no file is
    // renamed and the row keeps its name.
    return FileListView::EditOutcome::KeepOldText;
}

FileListView::EditOutcome MainForm::ListView5Edited(QTreeWidgetItem*, const QString&)
{
    // Renaming a combined file is wired in with the file operations; until then no file is
    // renamed and the row keeps its name.
    return FileListView::EditOutcome::KeepOldText;
}

void MainForm::MenuItem1Click()
{
    // Save As from the imported list is wired in with the file operations.
}

void MainForm::SaveAs1Click()
{
    // Save As from the combined list is wired in with the file operations.
}

void MainForm::MenuItem2Click()
{
    // Deleting an imported file is wired in with the file operations.
}

void MainForm::Delete1Click()
{
    // Deleting a combined file is wired in with the file operations.
}

void MainForm::Rename1Click()
{
    if (m_popupList)
        m_popupList->editSelectedCaption();
}

void MainForm::EditDescription1Click()
{
    // Editing a description is wired in with the file operations.
}

void MainForm::Exit1Click()
{
    close();
}

void MainForm::Contents1Click()
{
    showHelp(0);
}

void MainForm::About1Click()
{
    if (m_aboutBox)
        m_aboutBox->exec();
}

} // namespace orva
