#pragma once

#include "core/Choice.h"
#include "core/StoredFiles.h"
#include "core/Workspace.h"
#include "platform/Collation.h"
#include "ui/ExceptionReport.h"
#include "ui/FileListView.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orva {

class AboutBox;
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
// The controls carry the names they have in the window's design (eSourceFile, ListView1, ...),
// also as object names, so that tests and screenshots reach them.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window hidden and runs its creation step on `workspace`. Boxes and dialogs go
    // through `boxes`.
    MainForm(const Workspace& workspace, MessageBoxes& boxes, QWidget* parent = nullptr);
    ~MainForm() override;

    // The description dialog and the About box, created after the window.
    void setDialogs(DescDlg* descDlg, AboutBox* aboutBox);

    // Fills a list that shows the Import folder (the imported or the available list). The
    // available list shows the choice of files to combine: filling it starts a fresh choice, with
    // every imported file available and none selected.
    void LoadList(FileListView* list);
    // Fills the combined list from the Export folder.
    void LoadResultFiles();

    // The folder a combine writes into, as the result path label shows it.
    QString resultPath() const;
    // The help file; empty when the start-up did not get that far.
    QString helpFile() const { return m_helpFile; }

    // Opens the help topic of `context` in the help window; nothing without a help file.
    void showHelp(int context);

    // --- Event handlers -------------------------------------------------------------------
    void FormCreate();
    void SpeedButton1Click();
    void eSourceFileChange();
    void btnGetFileClick();
    void ImportFile();
    void tsSelectShow();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void tsExportShow();
    void btnExportClick();
    void btnGetPathClick();
    FileListView::EditOutcome ListView1Edited(QTreeWidgetItem* row, const QString& text);
    FileListView::EditOutcome ListView5Edited(QTreeWidgetItem* row, const QString& text);
    void MenuItem1Click();
    void SaveAs1Click();
    void MenuItem2Click();
    void Delete1Click();
    void Rename1Click();
    void EditDescription1Click();
    void Exit1Click();
    void Contents1Click();
    void About1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's design: controls, bounds, texts and settings (MainDesign.cpp).
    void buildWindow();
    void buildGatherPage();
    void buildSelectPage();
    void buildExportPage();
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
    void pageShown(int index);
    // The main menu bar, its menus and the popup menus, where F1 asks for the menu's topic.
    QList<QWidget*> menus() const;
    void openHelpFromMenu(QObject* menu);

    // The commands that both folder lists offer, on the file of the list's highlighted row.
    void saveCopy(FileListView* list, QWidget* sheet, StoredFiles::Folder folder);
    void deleteFile(FileListView* list, StoredFiles::Folder folder);
    FileListView::EditOutcome renameFile(StoredFiles::Folder folder, QTreeWidgetItem* row,
                                         const QString& text, const QString& description);
    void reloadList(StoredFiles::Folder folder);

    // The available and selected lists show m_choice; a caption edited there changes the choice.
    void showChoice(FileListView* list);
    FileListView::EditOutcome choiceCaptionEdited(FileListView* list, QTreeWidgetItem* row,
                                                  const QString& text);
    void stepProgress();

    Workspace m_workspace;
    MessageBoxes& m_boxes;
    ExceptionReport m_report;
    NameCollation m_collation;
    Choice m_choice{m_collation}; // the available and the selected files of the Select page
    QString m_helpFile;
    DescDlg* m_descDlg = nullptr;
    AboutBox* m_aboutBox = nullptr;
    HelpViewer* m_helpViewer = nullptr;
    Hints* m_hints = nullptr;
    FileListView* m_popupList = nullptr; // the list whose popup menu opened last
    // The context of every connection to a handler. It goes before the controls do, so that
    // nothing that happens while they are torn down reaches a handler.
    QObject m_handlers;

    // --- Controls, by their names in the design ---------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* N2 = nullptr;
    QAction* About1 = nullptr;
    QMenu* PopupMenu2 = nullptr; // the imported list's
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* Rename1 = nullptr;
    QAction* EditDescription1 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* N1 = nullptr;
    QAction* Cancel1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // the combined list's
    QAction* SaveAs1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Rename2 = nullptr;
    QAction* Viewer1 = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGather = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsExport = nullptr;

    // Gather page
    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* eSourceFile = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* eNewName = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* eDescription = nullptr;
    QPushButton* btnGetFile = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    FileListView* ListView1 = nullptr; // the imported list

    // Select page
    QGroupBox* GroupBox3 = nullptr;
    FileListView* ListView2 = nullptr; // the available list
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    FileListView* ListView3 = nullptr; // the selected list

    // Combine page
    QGroupBox* GroupBox5 = nullptr;
    FileListView* ListView5 = nullptr; // the combined list
    QGroupBox* GroupBox6 = nullptr;
    QLabel* Label2 = nullptr; // the result path
    QPushButton* btnGetPath = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QLineEdit* eResultFile = nullptr;
    QCheckBox* cxReplace = nullptr;
    QPushButton* btnExport = nullptr;
    QProgressBar* pbExport = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    FileListView* ListView4 = nullptr; // the combine list

    // Non-visual components
    TQuorinCopyFile* CopyFile1 = nullptr; // copies for Save As
};

} // namespace orva
