#pragma once

#include "core/Choice.h"
#include "core/StoredFiles.h"
#include "core/Workspace.h"
#include "platform/Collation.h"
#include "ui/ExceptionReport.h"
#include "ui/FileListView.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>

class QAction;
class QCheckBox;
class QFileSystemWatcher;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTabWidget;
class QToolButton;

namespace orva {

class AboutBox;
class BackgroundWork;
struct WorkMonitor;
class DescDlg;
class HelpViewer;
class Hints;
class MessageBoxes;
class TQuorinCopyFile;

// The main window. It leads the user through the three steps on three pages (Gather, Select,
// Combine), shows the Import and Export folders in lists and offers commands on them. Every
// event it handles goes to one handler below, which runs through the default exception report;
// the handlers gather their input, call one operation and show its outcome.
//
// The controls carry the object names the window's design gives them (ObjectNames.h), so that
// tests and screenshots reach them.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window hidden and prepares the workspace. Boxes and dialogs go through `boxes`.
    MainForm(const Workspace& workspace, MessageBoxes& boxes, QWidget* parent = nullptr);
    ~MainForm() override;

    // The description dialog and the About box, created after the window.
    void setDialogs(DescDlg* descDlg, AboutBox* aboutBox);

    // Fills the imported list from the Import folder.
    void loadImportedList();

    // The folder a combine writes into, as the result path label shows it.
    QString resultPath() const;
    // The help file; empty when the start-up did not get that far.
    QString helpFile() const { return m_helpFile; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's design: controls, bounds, texts and settings (MainDesign.cpp).
    void buildWindow();
    void buildGatherPage();
    void buildSelectPage();
    void buildCombinePage();
    void buildMenus();
    void setTabOrders();
    QWidget* makePage(const QString& name, const QString& caption, int helpContext);
    QGroupBox* makeGroupBox(QWidget* parent, const QString& name, const QString& title);
    FileListView* makeList(QGroupBox* box, const QString& name,
                           const QList<FileListView::Column>& columns,
                           FileListView::Selection selection, FileListView::Highlight highlight,
                           int helpContext);
    QAction* addMenuEntry(QMenu* menu, const QString& name, const QString& caption);

    // The wiring of events to handlers (Main.cpp).
    void connectEvents();
    template <typename Handler> auto reported(Handler handler);
    // The main menu bar, its menus and the popup menus, where F1 asks for the menu's topic.
    QList<QWidget*> menus() const;
    void openHelpFromMenu(QObject* menu);
    // Opens the help topic of `context` in the help window; nothing without a help file.
    void showHelp(int context);

    // The creation step: makes the workspace's folders, finds the help file, shows the Export
    // folder as the result path and fills the imported list.
    void prepareWorkspace();

    // Fills the available list from the Import folder: a fresh choice, with every imported file
    // available and none selected.
    void loadAvailableList();
    // Fills the combined list from the Export folder.
    void loadCombinedList();
    void reloadList(StoredFiles::Folder folder);
    // True when the folder still holds the file `name`; else says that it has gone and shows the
    // folder's list anew.
    bool stillHeld(StoredFiles::Folder folder, const QString& name);

    // The folders' lists follow what other programs change in the folders: a change shows a
    // moment later, never while a handler runs or a caption is being edited in that list.
    void watchFolders();
    void onFolderChanged(const QString& folder);
    void showFolderChanges();

    // The commands that both folder lists offer, on the file of the list's highlighted row.
    void saveCopy(FileListView* list, QWidget* sheet, StoredFiles::Folder folder);
    void deleteFile(FileListView* list, StoredFiles::Folder folder);
    FileListView::EditOutcome renameFile(StoredFiles::Folder folder, QTreeWidgetItem* row,
                                         const QString& text, const QString& description);

    // The available and selected lists show m_choice, each row with the caption it was last
    // given (m_choiceCaptions); a caption edited there changes only what the row shows.
    void showChoice(FileListView* list);

    // Runs a long operation off the window's thread (see BackgroundWork): the commands that would
    // start another operation are off meanwhile, and `bar` with its Cancel button shows the
    // bytes written (from the start with `barAtOnce`, else once the work has taken a second).
    // Returns true when the work was done, false when it was cancelled; rethrows its failure.
    bool runLongWork(QProgressBar* bar, QPushButton* cancelButton, bool barAtOnce,
                     const std::function<void(const WorkMonitor&)>& work);
    void enableOperationCommands(bool enabled);
    // The bar and the Cancel button of the page that holds `sheet`.
    QProgressBar* progressBarOf(const QWidget* sheet) const;
    QPushButton* cancelButtonOf(const QWidget* sheet) const;
    void showChoiceCaptions(FileListView* list);

    // --- Event handlers -------------------------------------------------------------------
    void onPageChanged(int index);
    // Gather page
    void onBrowseClicked();
    void onSourceFileChanged();
    void onImportClicked();
    void importFile();
    // Select page
    void onSelectPageShown();
    void onSelectClicked();
    void onDeselectClicked();
    FileListView::EditOutcome onChoiceCaptionEdited(FileListView* list, QTreeWidgetItem* row,
                                                    const QString& text);
    // Combine page
    void onCombinePageShown();
    void onCombineClicked();
    void onChangePathClicked();
    // The folder lists, their in-place edits and their popup menus
    FileListView::EditOutcome onImportedRenamed(QTreeWidgetItem* row, const QString& text);
    FileListView::EditOutcome onCombinedRenamed(QTreeWidgetItem* row, const QString& text);
    void onSaveImportedClicked();
    void onSaveCombinedClicked();
    void onDeleteImportedClicked();
    void onDeleteCombinedClicked();
    void onRenameClicked();
    void onEditDescriptionClicked();
    // Main menu
    void onExitClicked();
    void onHelpContentsClicked();
    void onAboutClicked();

    Workspace m_workspace;
    MessageBoxes& m_boxes;
    ExceptionReport m_report;
    NameCollation m_collation;
    Choice m_choice{m_collation}; // the available and the selected files of the Select page
    QHash<QString, QString> m_choiceCaptions; // file name -> caption edited on the Select page
    int m_handlersRunning = 0;
    QFileSystemWatcher* m_folderWatcher = nullptr;
    QTimer m_folderChangeDelay;
    bool m_importChanged = false;
    bool m_exportChanged = false;
    QString m_helpFile;
    DescDlg* m_descDlg = nullptr;
    AboutBox* m_aboutBox = nullptr;
    HelpViewer* m_helpViewer = nullptr;
    Hints* m_hints = nullptr;
    FileListView* m_popupList = nullptr; // the list whose popup menu opened last
    // The context of every connection to a handler. It goes before the controls do, so that
    // nothing that happens while they are torn down reaches a handler.
    QObject m_handlers;

    // --- Controls -------------------------------------------------------------------------
    QMenuBar* m_mainMenu = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_exitAction = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_helpContentsAction = nullptr;
    QAction* m_helpMenuSeparator = nullptr;
    QAction* m_aboutAction = nullptr;
    QMenu* m_importedListMenu = nullptr;
    QAction* m_saveImportedAction = nullptr;
    QAction* m_deleteImportedAction = nullptr;
    QAction* m_renameImportedAction = nullptr;
    QAction* m_editDescriptionAction = nullptr;
    QAction* m_viewImportedAction = nullptr;
    QAction* m_importedMenuSeparator = nullptr;
    QAction* m_cancelImportedAction = nullptr;
    QMenu* m_combinedListMenu = nullptr;
    QAction* m_saveCombinedAction = nullptr;
    QAction* m_deleteCombinedAction = nullptr;
    QAction* m_renameCombinedAction = nullptr;
    QAction* m_viewCombinedAction = nullptr;

    QTabWidget* m_pages = nullptr;
    QWidget* m_gatherPage = nullptr;
    QWidget* m_selectPage = nullptr;
    QWidget* m_combinePage = nullptr;

    // Gather page
    QFrame* m_importPanel = nullptr;
    QGroupBox* m_sourceFileBox = nullptr;
    QLineEdit* m_sourceFileEdit = nullptr;
    QToolButton* m_browseButton = nullptr;
    QGroupBox* m_importAsBox = nullptr;
    QLabel* m_importNameLabel = nullptr;
    QLineEdit* m_importNameEdit = nullptr;
    QLabel* m_importDescriptionLabel = nullptr;
    QLineEdit* m_importDescriptionEdit = nullptr;
    QPushButton* m_importButton = nullptr;
    QProgressBar* m_importProgress = nullptr;
    QPushButton* m_importCancelButton = nullptr;
    QGroupBox* m_importedListBox = nullptr;
    FileListView* m_importedList = nullptr;

    // Select page
    QGroupBox* m_availableListBox = nullptr;
    FileListView* m_availableList = nullptr;
    QToolButton* m_selectButton = nullptr;
    QToolButton* m_deselectButton = nullptr;
    QGroupBox* m_selectedListBox = nullptr;
    FileListView* m_selectedList = nullptr;

    // Combine page
    QGroupBox* m_combinedListBox = nullptr;
    FileListView* m_combinedList = nullptr;
    QGroupBox* m_resultPathBox = nullptr;
    QLabel* m_resultPathLabel = nullptr;
    QPushButton* m_changePathButton = nullptr;
    QGroupBox* m_resultFileBox = nullptr;
    QLineEdit* m_resultNameEdit = nullptr;
    QCheckBox* m_replaceCheck = nullptr;
    QPushButton* m_combineButton = nullptr;
    QProgressBar* m_combineProgress = nullptr;
    QPushButton* m_combineCancelButton = nullptr;
    QGroupBox* m_combineListBox = nullptr;
    FileListView* m_combineList = nullptr;

    TQuorinCopyFile* m_saveAsCopier = nullptr; // copies for Save As
    BackgroundWork* m_work = nullptr;          // the long operation running, if any
    QShortcut* m_cancelKey = nullptr;          // Escape, while a long operation runs
    bool m_closeWhenIdle = false;              // the window was closed during an operation
};

} // namespace orva
