#include "ui/Main.h"

#include "components/QuorinCopyFile.h"
#include "core/Combine.h"
#include "core/Import.h"
#include "core/Listing.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "ui/About.h"
#include "ui/BusySheet.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <exception>

namespace orva {

namespace {

// The texts of rows of the imported and the available list: name, date, size, description.
QList<QStringList> importedTexts(const std::vector<FileRow>& rows)
{
    QList<QStringList> texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const FileRow& row : rows)
        texts.append({row.name, row.dateText, row.sizeText, row.description});
    return texts;
}

// The texts of rows of the selected and the combine list: name, description.
QList<QStringList> selectedTexts(const std::vector<FileRow>& rows)
{
    QList<QStringList> texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const FileRow& row : rows)
        texts.append({row.name, row.description});
    return texts;
}

// The column of the imported list that holds the description.
constexpr int descriptionColumn = 3;

} // namespace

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
    for (FileListView* list : {ListView1, ListView2, ListView3, ListView5})
        list->setEditedHandler({});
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
    for (FileListView* list : {ListView2, ListView3}) {
        list->setEditedHandler([this, list](QTreeWidgetItem* row, const QString& text) {
            auto outcome = FileListView::EditOutcome::KeepOldText;
            m_report.run([&] { outcome = choiceCaptionEdited(list, row, text); });
            return outcome;
        });
    }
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
    std::vector<FileRow> rows = Listings(m_workspace).imported();
    if (list == ListView2) {
        m_choice.reset(std::move(rows));
        showChoice(ListView2);
        showChoice(ListView3);
        return;
    }
    list->setRows(importedTexts(rows));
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

void MainForm::showChoice(FileListView* list)
{
    if (list == ListView2)
        ListView2->setRowsKeepingState(importedTexts(m_choice.available()));
    else
        ListView3->setRowsKeepingState(selectedTexts(m_choice.selected()));
}

FileListView::EditOutcome MainForm::choiceCaptionEdited(FileListView* list, QTreeWidgetItem* row,
                                                        const QString& text)
{
    // The edit renames no file: the choice takes the new name, which later steps use as given.
    const auto position = static_cast<size_t>(list->indexOfTopLevelItem(row));
    if (list == ListView2)
        m_choice.renameAvailable(position, text);
    else
        m_choice.renameSelected(position, text);
    row->setText(0, text); // so that its highlight goes with it
    showChoice(list);
    // The list shows the choice anew, the row in its place.
    return FileListView::EditOutcome::KeepOldText;
}

void MainForm::reloadList(StoredFiles::Folder folder)
{
    if (folder == StoredFiles::Folder::Imported)
        LoadList(ListView1);
    else
        LoadResultFiles();
}

void MainForm::saveCopy(FileListView* list, QWidget* sheet, StoredFiles::Folder folder)
{
    const QTreeWidgetItem* row = list->selectedRow();
    if (!row)
        return;
    const QString name = row->text(0);
    CopyFile1->setSourceFile(StoredFiles(m_workspace, folder).path(name));
    const std::optional<QString> target = m_boxes.chooseFileToSave(name);
    if (!target)
        return;
    BusySheet busy(sheet);
    CopyFile1->setDestinationFile(*target);
    if (!CopyFile1->DoCopy())
        m_boxes.message(messages::copyFailed());
    busy.finish();
}

void MainForm::deleteFile(FileListView* list, StoredFiles::Folder folder)
{
    const QTreeWidgetItem* row = list->selectedRow();
    if (!row)
        return;
    const QString name = row->text(0);
    if (m_boxes.confirm(messages::deleteQuestion(name), MessageBoxes::Choices::YesNoCancel) !=
        Answer::Yes)
        return;
    StoredFiles(m_workspace, folder).remove(name);
    reloadList(folder);
}

FileListView::EditOutcome MainForm::renameFile(StoredFiles::Folder folder, QTreeWidgetItem* row,
                                               const QString& text, const QString& description)
{
    // A rename that fails raises a UserError, which the edit's guard shows in the error box; the
    // row then keeps its name.
    try {
        StoredFiles(m_workspace, folder).rename(row->text(0), text, description);
    } catch (const UserError&) {
        throw;
    } catch (const Error&) {
        // The file has its new name; only its description could not be moved.
        m_report.report(std::current_exception());
    }
    return FileListView::EditOutcome::TakeNewText;
}

void MainForm::stepProgress()
{
    // The bar repaints at once; no other event is processed here.
    pbExport->setValue(pbExport->value() + 1);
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
    eNewName->setText(Import::proposedName(eSourceFile->text()));
    eDescription->clear();
}

void MainForm::btnGetFileClick()
{
    const QString name = eNewName->text();
    switch (Import(m_workspace).check(name)) {
    case Import::Check::EmptyName:
        m_boxes.error(messages::noSourceFile());
        return;
    case Import::Check::NotPlain:
        m_boxes.error(messages::notAPlainFileName(name));
        return;
    case Import::Check::NameIsHeld:
        if (m_boxes.confirm(messages::importReplaceQuestion(name), MessageBoxes::Choices::YesNo) !=
            Answer::Yes)
            return;
        break;
    case Import::Check::Ready:
        break;
    }
    ImportFile();
}

void MainForm::ImportFile()
{
    // A failed copy or description write ends the import here: the fields keep their text.
    BusySheet busy(tsGather);
    Import(m_workspace).run(eSourceFile->text(), eNewName->text(), eDescription->text());
    LoadList(ListView1);
    busy.finish();
    eNewName->clear();
    eDescription->clear();
    eSourceFile->clear();
}

void MainForm::tsSelectShow()
{
    // A fresh choice: every imported file available, none selected.
    LoadList(ListView2);
}

void MainForm::SpeedButton2Click()
{
    m_choice.select(ListView2->highlightedRows());
    showChoice(ListView2);
    ListView2->clearSelection();
    showChoice(ListView3);
}

void MainForm::SpeedButton3Click()
{
    // A row whose file has gone stays selected, and highlighted.
    const std::set<size_t> staying =
        m_choice.deselect(ListView3->highlightedRows(), Listings(m_workspace));
    showChoice(ListView3);
    ListView3->setHighlightedRows(staying);
    showChoice(ListView2);
}

void MainForm::tsExportShow()
{
    ListView4->setRows(selectedTexts(m_choice.selected()));
    LoadResultFiles();
}

void MainForm::btnExportClick()
{
    const QStringList inputs = ListView4->captions();
    pbExport->setValue(0);
    // One step per input. An empty list shows the empty bar: Qt would turn a range of 0 to 0
    // into a running busy indicator.
    pbExport->setMaximum(std::max(1, static_cast<int>(inputs.size())));
    pbExport->show();
    // The button goes off before pending events are processed, so that no second run starts.
    btnExport->setEnabled(false);
    BusySheet busy(tsExport);

    std::exception_ptr failure;
    try {
        const Combine combine(m_workspace, resultPath(), eResultFile->text());
        const bool replaceChecked = cxReplace->isChecked();
        const bool asked = !replaceChecked && combine.resultExists();
        if (!asked || m_boxes.confirm(messages::resultReplaceQuestion(),
                                      MessageBoxes::Choices::YesNo) == Answer::Yes) {
            combine.run(inputs, replaceChecked || asked, [this] { stepProgress(); });
            pbExport->hide();
            m_boxes.message(messages::operationComplete());
            eResultFile->clear();
        }
    } catch (...) {
        // Reported once the page is idle again; no partial result is left.
        failure = std::current_exception();
        pbExport->hide();
    }
    btnExport->setEnabled(true);
    busy.finish();
    LoadResultFiles();
    if (failure)
        std::rethrow_exception(failure);
}

void MainForm::btnGetPathClick()
{
    // The button stays disabled: the result path is always the Export folder.
}

FileListView::EditOutcome MainForm::ListView1Edited(QTreeWidgetItem* row, const QString& text)
{
    return renameFile(StoredFiles::Folder::Imported, row, text, row->text(descriptionColumn));
}

FileListView::EditOutcome MainForm::ListView5Edited(QTreeWidgetItem* row, const QString& text)
{
    return renameFile(StoredFiles::Folder::Combined, row, text, QString());
}

void MainForm::MenuItem1Click()
{
    saveCopy(ListView1, tsGather, StoredFiles::Folder::Imported);
}

void MainForm::SaveAs1Click()
{
    saveCopy(ListView5, tsExport, StoredFiles::Folder::Combined);
}

void MainForm::MenuItem2Click()
{
    deleteFile(ListView1, StoredFiles::Folder::Imported);
}

void MainForm::Delete1Click()
{
    deleteFile(ListView5, StoredFiles::Folder::Combined);
}

void MainForm::Rename1Click()
{
    if (m_popupList)
        m_popupList->editSelectedCaption();
}

void MainForm::EditDescription1Click()
{
    QTreeWidgetItem* row = ListView1->selectedRow();
    if (!row || !m_descDlg)
        return;
    m_descDlg->setFile(row->text(0), row->text(descriptionColumn));
    if (m_descDlg->exec() != QDialog::Accepted)
        return;
    const QString description = m_descDlg->description();
    // The row shows the new description only once the store holds it.
    StoredFiles(m_workspace, StoredFiles::Folder::Imported).describe(row->text(0), description);
    row->setText(descriptionColumn, description);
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
