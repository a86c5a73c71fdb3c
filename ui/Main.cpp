#include "ui/Main.h"

#include "components/QuorinCopyFile.h"
#include "core/Combine.h"
#include "core/Import.h"
#include "core/Listing.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "ui/About.h"
#include "ui/BackgroundWork.h"
#include "ui/BusySheet.h"
#include "ui/DescriptDlg.h"
#include "ui/HelpContext.h"
#include "ui/HelpViewer.h"
#include "ui/Hints.h"
#include "ui/MessageBoxes.h"
#include "ui/ObjectNames.h"
#include "ui/Texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <optional>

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

// The local files of a drag, as paths; empty when it carries anything else.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths += url.toLocalFile();
    }
    return paths;
}

// The column of the imported list that holds the description.
constexpr int descriptionColumn = 3;

// The steps of a progress bar that shows bytes written.
constexpr int barSteps = 1000;

// A long import or Save As shows its bar once it has taken this long.
constexpr qint64 barDelayMs = 1000;

// How long after a change to a workspace folder its list shows the folder anew: changes that
// come together show together.
constexpr int folderChangeDelayMs = 300;

// The positions in `rows` of the files named in `names`.
std::set<size_t> positionsOf(const std::vector<FileRow>& rows, const QStringList& names)
{
    std::set<size_t> positions;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (names.contains(rows[i].name))
            positions.insert(i);
    }
    return positions;
}

// Counts the handlers running, so that nothing changes a list beneath one.
class RunningHandler {
public:
    explicit RunningHandler(int& count)
        : m_count(count)
    {
        ++m_count;
    }
    ~RunningHandler() { --m_count; }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

private:
    int& m_count;
};

} // namespace

MainForm::MainForm(const Workspace& workspace, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent)
    , m_workspace(workspace)
    , m_boxes(boxes)
    , m_report(boxes)
    , m_hints(new Hints(this))
    , m_work(new BackgroundWork(this))
{
    m_boxes.setOwner(this);
    buildWindow();
    m_helpViewer = new HelpViewer(this);
    connectEvents();
    m_report.run([this] { prepareWorkspace(); });
}

MainForm::~MainForm()
{
    // An in-place edit still open is ended as the lists go; no handler takes it any more.
    for (FileListView* list : {m_importedList, m_availableList, m_selectedList, m_combinedList})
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
    return [this, handler] {
        const RunningHandler running(m_handlersRunning);
        m_report.run([this, handler] { (this->*handler)(); });
    };
}

void MainForm::connectEvents()
{
    connect(m_browseButton, &QToolButton::clicked, &m_handlers,
            reported(&MainForm::onBrowseClicked));
    connect(m_sourceFileEdit, &QLineEdit::textChanged, &m_handlers,
            reported(&MainForm::onSourceFileChanged));
    connect(m_importButton, &QPushButton::clicked, &m_handlers,
            reported(&MainForm::onImportClicked));
    connect(m_selectButton, &QToolButton::clicked, &m_handlers,
            reported(&MainForm::onSelectClicked));
    connect(m_deselectButton, &QToolButton::clicked, &m_handlers,
            reported(&MainForm::onDeselectClicked));
    connect(m_combineButton, &QPushButton::clicked, &m_handlers,
            reported(&MainForm::onCombineClicked));
    connect(m_changePathButton, &QPushButton::clicked, &m_handlers,
            reported(&MainForm::onChangePathClicked));
    connect(m_pages, &QTabWidget::currentChanged, &m_handlers,
            [this](int index) { onPageChanged(index); });

    // The keyboard does what the buttons and menus do: Enter in the description imports, Enter
    // in the result name combines, Enter or a double click on a row of the Select page's lists
    // moves it across, and Delete on a folder list asks to delete the highlighted file.
    connect(m_importDescriptionEdit, &QLineEdit::returnPressed, &m_handlers,
            reported(&MainForm::onImportClicked));
    connect(m_resultNameEdit, &QLineEdit::returnPressed, &m_handlers,
            reported(&MainForm::onCombineClicked));
    connect(m_availableList, &QAbstractItemView::activated, &m_handlers,
            reported(&MainForm::onSelectClicked));
    connect(m_selectedList, &QAbstractItemView::activated, &m_handlers,
            reported(&MainForm::onDeselectClicked));
    auto* deleteImported = new QShortcut(QKeySequence(QKeySequence::Delete), m_importedList);
    deleteImported->setContext(Qt::WidgetShortcut);
    connect(deleteImported, &QShortcut::activated, &m_handlers,
            reported(&MainForm::onDeleteImportedClicked));
    auto* deleteCombined = new QShortcut(QKeySequence(QKeySequence::Delete), m_combinedList);
    deleteCombined->setContext(Qt::WidgetShortcut);
    connect(deleteCombined, &QShortcut::activated, &m_handlers,
            reported(&MainForm::onDeleteCombinedClicked));

    m_importedList->setEditedHandler([this](QTreeWidgetItem* row, const QString& text) {
        const RunningHandler running(m_handlersRunning);
        auto outcome = FileListView::EditOutcome::KeepOldText;
        m_report.run([&] { outcome = onImportedRenamed(row, text); });
        return outcome;
    });
    m_combinedList->setEditedHandler([this](QTreeWidgetItem* row, const QString& text) {
        const RunningHandler running(m_handlersRunning);
        auto outcome = FileListView::EditOutcome::KeepOldText;
        m_report.run([&] { outcome = onCombinedRenamed(row, text); });
        return outcome;
    });
    for (FileListView* list : {m_availableList, m_selectedList}) {
        list->setEditedHandler([this, list](QTreeWidgetItem* row, const QString& text) {
            const RunningHandler running(m_handlersRunning);
            auto outcome = FileListView::EditOutcome::KeepOldText;
            m_report.run([&] { outcome = onChoiceCaptionEdited(list, row, text); });
            return outcome;
        });
    }
    m_folderChangeDelay.setSingleShot(true);
    m_folderChangeDelay.setInterval(folderChangeDelayMs);
    connect(&m_folderChangeDelay, &QTimer::timeout, &m_handlers, [this] { showFolderChanges(); });
    for (FileListView* list : {m_importedList, m_combinedList})
        connect(list, &FileListView::popupOpening, &m_handlers,
                [this, list] { m_popupList = list; });

    connect(m_saveImportedAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onSaveImportedClicked));
    connect(m_saveCombinedAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onSaveCombinedClicked));
    connect(m_deleteImportedAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onDeleteImportedClicked));
    connect(m_deleteCombinedAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onDeleteCombinedClicked));
    connect(m_renameImportedAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onRenameClicked));
    connect(m_renameCombinedAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onRenameClicked));
    connect(m_editDescriptionAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onEditDescriptionClicked));
    connect(m_exitAction, &QAction::triggered, &m_handlers, reported(&MainForm::onExitClicked));
    connect(m_helpContentsAction, &QAction::triggered, &m_handlers,
            reported(&MainForm::onHelpContentsClicked));
    connect(m_aboutAction, &QAction::triggered, &m_handlers, reported(&MainForm::onAboutClicked));

    // F1 asks for the help topic of the control that has the focus; in a menu, that of the menu.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(objectNames::helpKey);
    connect(help, &QShortcut::activated, &m_handlers, [this] {
        m_report.run([this] {
            const QWidget* focus = QApplication::focusWidget();
            showHelp(helpContextFor(focus && isAncestorOf(focus) ? focus : this));
        });
    });
    for (QWidget* menu : menus())
        menu->installEventFilter(this);

    // Files dropped anywhere on the Gather page, the source field too, come to the page.
    m_gatherPage->setAcceptDrops(true);
    m_sourceFileEdit->setAcceptDrops(false);
    m_gatherPage->installEventFilter(this);

    // A long operation stops with its Cancel button or Escape.
    for (QPushButton* cancel : {m_importCancelButton, m_combineCancelButton})
        connect(cancel, &QPushButton::clicked, m_work, &BackgroundWork::cancel);
    m_cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancelKey->setObjectName(objectNames::cancelKey);
    m_cancelKey->setEnabled(false);
    connect(m_cancelKey, &QShortcut::activated, m_work, &BackgroundWork::cancel);
}

QList<QWidget*> MainForm::menus() const
{
    return {m_mainMenu, m_fileMenu, m_helpMenu, m_combinedListMenu, m_importedListMenu};
}

void MainForm::onPageChanged(int index)
{
    const QWidget* page = m_pages->widget(index);
    const RunningHandler running(m_handlersRunning);
    if (page == m_selectPage)
        m_report.run([this] { onSelectPageShown(); });
    else if (page == m_combinePage)
        m_report.run([this] { onCombinePageShown(); });
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gatherPage) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!droppedFiles(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = droppedFiles(drop->mimeData());
            if (paths.isEmpty())
                return false;
            drop->acceptProposedAction();
            m_report.run([this, paths] { onFilesDropped(paths); });
            return true;
        }
        default:
            break;
        }
    }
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
    const bool popup = menu == m_combinedListMenu || menu == m_importedListMenu;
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
    // An operation still running is stopped first; the window closes when it has ended.
    if (m_work->isRunning()) {
        m_closeWhenIdle = true;
        m_work->cancel();
        event->ignore();
        return;
    }
    // The help window opened from the program closes with it.
    m_helpViewer->quit();
    QMainWindow::closeEvent(event);
}

QString MainForm::resultPath() const
{
    return m_resultPathLabel->text();
}

void MainForm::loadImportedList()
{
    // What the folder holds now includes every change it was told of so far.
    m_importChanged = false;
    m_importedList->setRowsKeepingState(importedTexts(Listings(m_workspace).imported()));
}

void MainForm::loadAvailableList()
{
    m_choice.reset(Listings(m_workspace).imported());
    m_choiceCaptions.clear();
    showChoice(m_availableList);
    showChoice(m_selectedList);
}

void MainForm::loadCombinedList()
{
    m_exportChanged = false; // as for the imported list
    const std::vector<FileRow> rows = Listings(m_workspace).combined();
    QList<QStringList> texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const FileRow& row : rows)
        texts.append({row.name, row.dateText, row.sizeText});
    m_combinedList->setRowsKeepingState(texts);
}

void MainForm::showChoice(FileListView* list)
{
    if (list == m_availableList)
        m_availableList->setRowsKeepingState(importedTexts(m_choice.available()));
    else
        m_selectedList->setRowsKeepingState(selectedTexts(m_choice.selected()));
    showChoiceCaptions(list);
}

void MainForm::showChoiceCaptions(FileListView* list)
{
    for (auto it = m_choiceCaptions.cbegin(); it != m_choiceCaptions.cend(); ++it) {
        if (QTreeWidgetItem* row = list->rowNamed(it.key()))
            list->setCaption(row, it.value());
    }
}

FileListView::EditOutcome MainForm::onChoiceCaptionEdited(FileListView* list, QTreeWidgetItem* row,
                                                          const QString& text)
{
    // The edit renames no file, and the row goes on standing for the file it was listed with:
    // the choice and the combine take that file, whatever its caption reads.
    const QString name = FileListView::nameOf(row);
    if (text == displayFileName(name))
        m_choiceCaptions.remove(name);
    else
        m_choiceCaptions.insert(name, text);
    list->setCaption(row, text);
    return FileListView::EditOutcome::KeepOldText;
}

void MainForm::reloadList(StoredFiles::Folder folder)
{
    if (folder == StoredFiles::Folder::Imported)
        loadImportedList();
    else
        loadCombinedList();
}

bool MainForm::stillHeld(StoredFiles::Folder folder, const QString& name)
{
    if (StoredFiles(m_workspace, folder).holds(name))
        return true;
    m_boxes.error(messages::noSuchFile(displayFileName(name)));
    reloadList(folder);
    return false;
}

void MainForm::watchFolders()
{
    if (!m_folderWatcher) {
        m_folderWatcher = new QFileSystemWatcher(this);
        connect(m_folderWatcher, &QFileSystemWatcher::directoryChanged, &m_handlers,
                [this](const QString& folder) { onFolderChanged(folder); });
    }
    if (!m_folderWatcher->directories().isEmpty())
        m_folderWatcher->removePaths(m_folderWatcher->directories());
    // A folder that cannot be watched is shown as it was last read.
    m_folderWatcher->addPaths({m_workspace.importDir(), m_workspace.exportDir()});
}

void MainForm::onFolderChanged(const QString& folder)
{
    if (folder == m_workspace.importDir())
        m_importChanged = true;
    else
        m_exportChanged = true;
    if (!m_folderChangeDelay.isActive())
        m_folderChangeDelay.start();
}

void MainForm::showFolderChanges()
{
    // A handler that runs may hold a row, an open popup menu acts on one, and an open editor
    // holds one: the lists change once they are done.
    if (m_handlersRunning > 0 || QApplication::activePopupWidget()) {
        m_folderChangeDelay.start();
        return;
    }
    const RunningHandler running(m_handlersRunning);
    if (m_importChanged && !m_importedList->isEditingCaption()) {
        m_importChanged = false;
        m_report.run([this] { loadImportedList(); });
    }
    if (m_exportChanged && !m_combinedList->isEditingCaption()) {
        m_exportChanged = false;
        m_report.run([this] { loadCombinedList(); });
    }
    if (m_importChanged || m_exportChanged)
        m_folderChangeDelay.start();
}

void MainForm::saveCopy(FileListView* list, QWidget* sheet, StoredFiles::Folder folder)
{
    const QTreeWidgetItem* row = list->selectedRow();
    if (!row)
        return;
    const QString name = FileListView::nameOf(row);
    const QString caption = row->text(0);
    if (!stillHeld(folder, name))
        return;
    m_saveAsCopier->setSourceFile(StoredFiles(m_workspace, folder).path(name));
    const std::optional<QString> target = m_boxes.chooseFileToSave(caption);
    if (!target || !stillHeld(folder, name))
        return;
    BusySheet busy(sheet);
    m_saveAsCopier->setDestinationFile(*target);
    bool copied = false;
    // The copier is no widget: it works on the operation's thread, untouched meanwhile here.
    const bool done = runLongWork(progressBarOf(sheet), cancelButtonOf(sheet), false,
                                  [this, &copied](const WorkMonitor& monitor) {
                                      ProgressCounter progress(
                                          monitor, claimedFileSize(m_saveAsCopier->SourceFile()));
                                      copied = m_saveAsCopier->DoCopy(progress.copyMonitor());
                                      if (m_saveAsCopier->LastError() == TQuorinCopyFile::Stopped)
                                          throw Cancelled();
                                  });
    if (done && !copied)
        m_boxes.message(messages::copyFailed());
    busy.finish();
}

void MainForm::deleteFile(FileListView* list, StoredFiles::Folder folder)
{
    const QTreeWidgetItem* row = list->selectedRow();
    if (!row)
        return;
    const QString name = FileListView::nameOf(row);
    const QString caption = row->text(0);
    if (!stillHeld(folder, name))
        return;
    if (m_boxes.confirm(messages::deleteQuestion(caption), MessageBoxes::Choices::YesNoCancel) !=
        Answer::Yes)
        return;
    if (!stillHeld(folder, name))
        return;
    StoredFiles(m_workspace, folder).remove(name);
    reloadList(folder);
}

FileListView::EditOutcome MainForm::renameFile(StoredFiles::Folder folder, QTreeWidgetItem* row,
                                               const QString& text, const QString& description)
{
    const QString name = FileListView::nameOf(row);
    if (!stillHeld(folder, name))
        return FileListView::EditOutcome::KeepOldText;
    // A rename that fails (also when the description cannot be moved) leaves the file under its
    // old name and raises; the edit's guard shows why, and the row keeps its name.
    StoredFiles(m_workspace, folder).rename(name, text, description);
    return FileListView::EditOutcome::TakeNewText;
}

QProgressBar* MainForm::progressBarOf(const QWidget* sheet) const
{
    return sheet == m_gatherPage ? m_importProgress : m_combineProgress;
}

QPushButton* MainForm::cancelButtonOf(const QWidget* sheet) const
{
    return sheet == m_gatherPage ? m_importCancelButton : m_combineCancelButton;
}

void MainForm::enableOperationCommands(bool enabled)
{
    m_importButton->setEnabled(enabled);
    m_browseButton->setEnabled(enabled);
    for (QAction* action : {m_saveImportedAction, m_saveCombinedAction, m_deleteImportedAction,
                            m_deleteCombinedAction, m_renameImportedAction, m_renameCombinedAction,
                            m_editDescriptionAction})
        action->setEnabled(enabled);
}

bool MainForm::runLongWork(QProgressBar* bar, QPushButton* cancelButton, bool barAtOnce,
                           const std::function<void(const WorkMonitor&)>& work)
{
    const bool combineEnabled = m_combineButton->isEnabled();
    m_combineButton->setEnabled(false);
    enableOperationCommands(false);
    m_cancelKey->setEnabled(true);
    const bool barWasVisible = bar->isVisible();
    const int barMaximum = bar->maximum();
    const int barValue = bar->value();
    const QRect barBounds = bar->geometry();
    // The Cancel button takes the right end of the bar's row.
    const auto showBar = [bar, cancelButton, barBounds] {
        if (cancelButton->geometry().intersects(barBounds.adjusted(0, -8, 0, 8)))
            bar->resize(cancelButton->x() - 8 - barBounds.x(), barBounds.height());
        bar->show();
        cancelButton->show();
    };
    bar->setRange(0, barSteps);
    bar->setValue(0);
    if (barAtOnce)
        showBar();
    const QMetaObject::Connection progress =
        connect(m_work, &BackgroundWork::progressChanged, this,
                [this, bar, barAtOnce, showBar](qint64 done, qint64 total) {
                    if (!barAtOnce && !bar->isVisible() && m_work->elapsed() >= barDelayMs)
                        showBar();
                    const qint64 steps =
                        total > 0 ? std::min<qint64>(done, total) * barSteps / total : 0;
                    bar->setValue(int(steps));
                });
    const auto restore = [&] {
        disconnect(progress);
        cancelButton->hide();
        bar->setGeometry(barBounds);
        if (!barAtOnce) {
            bar->setVisible(barWasVisible);
            bar->setRange(0, barMaximum);
            bar->setValue(barValue);
        }
        m_cancelKey->setEnabled(false);
        enableOperationCommands(true);
        m_combineButton->setEnabled(combineEnabled);
        if (m_closeWhenIdle)
            QTimer::singleShot(0, this, &QWidget::close);
    };
    try {
        m_work->run(work);
    } catch (const Cancelled&) {
        restore();
        return false;
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // A window closed meanwhile shows nothing more of the work.
    return !m_closeWhenIdle;
}

// --- Event handlers -------------------------------------------------------------------------

void MainForm::prepareWorkspace()
{
    // The folder paths are the workspace's, set before anything here can fail.
    m_workspace.prepareFolders();
    m_helpFile = m_workspace.helpPath();
    m_resultPathLabel->setText(m_workspace.exportDir());
    watchFolders();
    loadImportedList();
    m_pages->setCurrentWidget(m_gatherPage);
    QCoreApplication::processEvents();
}

void MainForm::onBrowseClicked()
{
    const std::optional<QString> chosen = m_boxes.chooseFileToOpen();
    if (!chosen)
        return;
    m_sourceFileEdit->setText(*chosen);
    // Also when the same file was chosen again and the text did not change.
    onSourceFileChanged();
}

void MainForm::onSourceFileChanged()
{
    m_importNameEdit->setText(Import::proposedName(m_sourceFileEdit->text()));
    m_importDescriptionEdit->clear();
}

void MainForm::onImportClicked()
{
    const QString name = m_importNameEdit->text();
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
        importFile(true);
        return;
    case Import::Check::Ready:
        importFile(false);
        return;
    }
}

void MainForm::importFile(bool replaceHeld)
{
    // A failed copy or description write ends the import here: the fields keep their text.
    if (!importFile(m_sourceFileEdit->text(), m_importNameEdit->text(),
                    m_importDescriptionEdit->text(), replaceHeld))
        return; // cancelled: everything as before, the fields keep their text
    m_importNameEdit->clear();
    m_importDescriptionEdit->clear();
    m_sourceFileEdit->clear();
}

bool MainForm::importFile(const QString& source, const QString& name, const QString& description,
                          bool replaceHeld)
{
    BusySheet busy(m_gatherPage);
    const Import import(m_workspace);
    if (!runLongWork(m_importProgress, m_importCancelButton, false,
                     [&](const WorkMonitor& monitor) {
                         import.run(source, name, description, monitor, replaceHeld);
                     })) {
        busy.finish();
        return false;
    }
    loadImportedList();
    busy.finish();
    return true;
}

void MainForm::onFilesDropped(const QStringList& paths)
{
    if (paths.size() == 1) {
        m_sourceFileEdit->setText(paths.front());
        onSourceFileChanged();
        return;
    }
    QStringList imported;
    QStringList notImported;
    std::optional<Answer> answerForAll;
    bool cancelled = false;
    for (const QString& source : paths) {
        const QString name = Import::proposedName(source);
        if (cancelled) {
            notImported += name;
            continue;
        }
        // Only a file the user agreed to replace is replaced, never one that another program
        // puts under the name meanwhile.
        bool replaceHeld = false;
        switch (Import(m_workspace).check(name)) {
        case Import::Check::EmptyName:
        case Import::Check::NotPlain:
            notImported += source;
            continue;
        case Import::Check::NameIsHeld: {
            const Answer answer = answerForAll
                                      ? *answerForAll
                                      : m_boxes.confirm(messages::importReplaceQuestion(name),
                                                        MessageBoxes::Choices::YesNoToAll);
            if (answer == Answer::YesToAll || answer == Answer::NoToAll)
                answerForAll = answer;
            if (answer != Answer::Yes && answer != Answer::YesToAll) {
                notImported += name;
                continue;
            }
            replaceHeld = true;
            break;
        }
        case Import::Check::Ready:
            break;
        }
        // A file that fails is reported at once; the others are imported all the same.
        // Cancel stops this import and the ones after it.
        bool done = false;
        const bool ended =
            m_report.run([&] { done = importFile(source, name, QString(), replaceHeld); });
        (done ? imported : notImported) += name;
        cancelled = ended && !done;
    }
    m_boxes.message(texts::droppedFilesImported(imported, notImported));
}

void MainForm::onSelectPageShown()
{
    loadAvailableList();
}

void MainForm::onSelectClicked()
{
    m_choice.select(positionsOf(m_choice.available(), m_availableList->highlightedNames()));
    showChoice(m_availableList);
    m_availableList->clearSelection();
    showChoice(m_selectedList);
}

void MainForm::onDeselectClicked()
{
    // A row whose file has gone stays selected, and highlighted.
    const std::set<size_t> staying =
        m_choice.deselect(positionsOf(m_choice.selected(), m_selectedList->highlightedNames()),
                          Listings(m_workspace));
    QStringList stayingNames;
    for (const size_t position : staying)
        stayingNames += m_choice.selected().at(position).name;
    showChoice(m_selectedList);
    m_selectedList->highlightNames(stayingNames);
    showChoice(m_availableList);
}

void MainForm::onCombinePageShown()
{
    m_combineList->setRows(selectedTexts(m_choice.selected()));
    showChoiceCaptions(m_combineList);
    loadCombinedList();
}

void MainForm::onCombineClicked()
{
    // The files the rows stand for, in the order the list shows them.
    const QStringList inputs = m_combineList->names();
    // The bar shows the bytes written, reaching each input's end as that input is done. An empty
    // list shows the empty bar: Qt would turn a range of 0 to 0 into a running busy indicator.
    m_combineProgress->setValue(0);
    m_combineProgress->setMaximum(barSteps);
    m_combineProgress->show();
    // The button goes off before pending events are processed, so that no second run starts.
    m_combineButton->setEnabled(false);
    BusySheet busy(m_combinePage);

    std::exception_ptr failure;
    try {
        const Combine combine(m_workspace, resultPath(), m_resultNameEdit->text());
        const bool replaceChecked = m_replaceCheck->isChecked();
        const bool asked = !replaceChecked && combine.resultExists();
        if (!asked || m_boxes.confirm(messages::resultReplaceQuestion(),
                                      MessageBoxes::Choices::YesNo) == Answer::Yes) {
            const bool replace = replaceChecked || asked;
            const bool done = runLongWork(
                m_combineProgress, m_combineCancelButton, true,
                [&](const WorkMonitor& monitor) { combine.run(inputs, replace, {}, monitor); });
            if (done)
                m_combineProgress->setValue(m_combineProgress->maximum());
            m_combineProgress->hide();
            if (done) {
                m_boxes.message(messages::operationComplete());
                m_resultNameEdit->clear();
            }
        }
    } catch (...) {
        // Reported once the page is idle again; no partial result is left.
        failure = std::current_exception();
        m_combineProgress->hide();
    }
    m_combineButton->setEnabled(true);
    busy.finish();
    loadCombinedList();
    if (failure)
        std::rethrow_exception(failure);
}

void MainForm::onChangePathClicked()
{
    // The button stays disabled: the result path is always the Export folder.
}

FileListView::EditOutcome MainForm::onImportedRenamed(QTreeWidgetItem* row, const QString& text)
{
    return renameFile(StoredFiles::Folder::Imported, row, text, row->text(descriptionColumn));
}

FileListView::EditOutcome MainForm::onCombinedRenamed(QTreeWidgetItem* row, const QString& text)
{
    return renameFile(StoredFiles::Folder::Combined, row, text, QString());
}

void MainForm::onSaveImportedClicked()
{
    saveCopy(m_importedList, m_gatherPage, StoredFiles::Folder::Imported);
}

void MainForm::onSaveCombinedClicked()
{
    saveCopy(m_combinedList, m_combinePage, StoredFiles::Folder::Combined);
}

void MainForm::onDeleteImportedClicked()
{
    deleteFile(m_importedList, StoredFiles::Folder::Imported);
}

void MainForm::onDeleteCombinedClicked()
{
    deleteFile(m_combinedList, StoredFiles::Folder::Combined);
}

void MainForm::onRenameClicked()
{
    if (m_popupList)
        m_popupList->editSelectedCaption();
}

void MainForm::onEditDescriptionClicked()
{
    const QTreeWidgetItem* row = m_importedList->selectedRow();
    if (!row || !m_descDlg)
        return;
    const QString name = FileListView::nameOf(row);
    if (!stillHeld(StoredFiles::Folder::Imported, name))
        return;
    m_descDlg->setFile(row->text(0), row->text(descriptionColumn));
    if (m_descDlg->exec() != QDialog::Accepted)
        return;
    // The file may have gone while the dialog was open; no description is written for it then.
    if (!stillHeld(StoredFiles::Folder::Imported, name))
        return;
    const QString description = m_descDlg->description();
    // The row shows the new description only once the store holds it.
    StoredFiles(m_workspace, StoredFiles::Folder::Imported).describe(name, description);
    if (QTreeWidgetItem* described = m_importedList->rowNamed(name))
        described->setText(descriptionColumn, description);
}

void MainForm::onExitClicked()
{
    close();
}

void MainForm::onHelpContentsClicked()
{
    showHelp(0);
}

void MainForm::onAboutClicked()
{
    if (m_aboutBox)
        m_aboutBox->exec();
}

} // namespace orva
