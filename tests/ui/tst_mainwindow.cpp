// The main window as built: its controls, pages, menus and lists, its start-up on a workspace,
// and what its pages, fields, menus, F1 and hints do.

#include "WindowTest.h"
#include "core/Listing.h"
#include "platform/VersionInfo.h"
#include "ui/About.h"
#include "ui/BusySheet.h"
#include "ui/FileListView.h"
#include "ui/HelpViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

using orva::Answer;
using orva::BoxRequest;
using orva::FileListView;

namespace {

// Returns the text a control shows, chosen by its kind: a button's text, a group box's title, a
// label's text or a line edit's contents. Any other kind, such as a progress bar or a list, gives
// an empty string, so a table row that expects "" also matches those controls. The four kinds
// share no base class, so the order of the checks does not change the result.
QString controlText(const QObject* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    return QString();
}

// Builds the date text the program's own listings would show for a workspace at the test folder.
// Expected rows therefore follow the program's date format rather than one fixed here. The time is
// passed as whole seconds since the epoch, so any part of a second is dropped.
QString dateText(const TestFolder& workspace, const QDateTime& when)
{
    return orva::Listings(orva::Workspace::atFolder(workspace.path()))
        .dates()
        .text(when.toSecsSinceEpoch());
}

} // namespace

// Each private slot is one test that QTEST_MAIN runs in declaration order. A slot ending in _data
// fills the table for the slot of the same name without that suffix, and its rows run that slot
// once each.
class TestMainWindow : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void window_hasCaptionPlacementAndClientArea();
    void pages_haveCaptionsInOrder_gatherFirst();
    void controls_haveDesignedTextsAndParents_data();
    void controls_haveDesignedTextsAndParents();
    void lists_haveDesignedColumnsSelectionAndMenus_data();
    void lists_haveDesignedColumnsSelectionAndMenus();
    void tabOrder_followsDesign_data();
    void tabOrder_followsDesign();
    void progressBar_hiddenUntilACombine();

    // Start-up tests put files into the workspace before the window starts, because what the
    // window lists and creates is decided while it starts.
    void startUp_createsFolders_fillsImportedList_showsExportFolder();
    void startUp_folderCreationFails_reportsAndShowsNoFolder_data();
    void startUp_folderCreationFails_reportsAndShowsNoFolder();
    void startUp_userDataFolder_isMadeAndShownInAbout();
    void startUp_namedWorkspaceWithoutParent_namesTheMissingFolder();

    void selectPage_refillsAvailableList_emptiesSelectedList();
    void combinePage_refillsCombinedList();
    void sourceField_proposesNameAndClearsDescription_data();
    void sourceField_proposesNameAndClearsDescription();
    void browse_setsSource_resetsFieldsAlsoForTheSameFile();
    void browse_cancelled_changesNothing();

    void menus_haveDesignedEntries_data();
    void menus_haveDesignedEntries();
    void popupMenu_opensOnListWithAndWithoutSelectedRow_data();
    void popupMenu_opensOnListWithAndWithoutSelectedRow();
    void popupMenu_keyboard_opensBelowSelectedRowElseAtTopLeft();
    void rename_opensEditorOnSelectedRowOfMenusList_data();
    void rename_opensEditorOnSelectedRowOfMenusList();
    void rename_withoutSelectedRow_doesNothing();
    void cancelEntry_closesMenuAndChangesNothing();
    void inPlaceEdit_escape_leavesNameFileAndStoreUnchanged_data();
    void inPlaceEdit_escape_leavesNameFileAndStoreUnchanged();
    void inPlaceEdit_onAvailableList_keepsListOrder();

    void f1_opensTopicOfFocusedControl_data();
    void f1_opensTopicOfFocusedControl();
    void f1_onTabRow_opensTopic1OnEveryPage();
    void f1_inMenus_opensTopicOfMenu_data();
    void f1_inMenus_opensTopicOfMenu();
    void helpContents_opensTopic0();
    void helpWindow_closesWithTheProgram();
    void hints_onlySpeedButtonsShowOne_afterDelay_forAWhile_data();
    void hints_onlySpeedButtonsShowOne_afterDelay_forAWhile();
    void hints_pointerLeavesEarly_noHint();

    void busyCursor_showsOverSheetBackgroundOnly();
    void aboutBox_showsSameValuesEachTime_EscapeDoesNotClose();
    void exit_closesWindow();
};

// The caption has to match in full, version text included.
void TestMainWindow::window_hasCaptionPlacementAndClientArea()
{
    QVERIFY(startOn());
    QCOMPARE(window().windowTitle(), QStringLiteral("ORVA File Manager - Version 1.01"));
    // At its designed place where the screen has room for it there, else moved onto the screen.
    const QRect screen = window().screen()->availableGeometry();
    // The designed position is required only where the available screen area could hold the window
    // plus a 40-pixel allowance in each direction at that spot; otherwise the window only has to
    // lie wholly on screen. For example, with 1920×1040 available and a 700×500 window, the
    // 740×540 rectangle at (192,107) fits, so the exact position is checked.
    if (screen.contains(QRect(QPoint(192, 107), window().size() + QSize(40, 40))))
        QCOMPARE(window().pos(), QPoint(192, 107));
    else
        QVERIFY(screen.contains(QRect(window().pos(), window().size())));
    // The page control's size is compared exactly, so a layout that grows or shrinks it fails
    // here.
    QCOMPARE(control<QTabWidget>(names::pages)->size(), QSize(688, 434));
    QVERIFY(window().windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window().windowFlags() & Qt::WindowMaximizeButtonHint);
}

void TestMainWindow::pages_haveCaptionsInOrder_gatherFirst()
{
    start();
    auto* pages = control<QTabWidget>(names::pages);
    const QStringList pageNames = {names::gatherPage, names::selectPage, names::combinePage};
    const QStringList captions = {"Step 1: Gather Data Files", "Step 2: Select Files",
                                  "Step 3: Combine Data Files"};
    // Exactly three pages. The loop checks the object name and the caption at each index, so
    // reordering the pages fails even when every caption is still present.
    QCOMPARE(pages->count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), pageNames.at(i));
        QCOMPARE(pages->tabText(i), captions.at(i));
    }
    // The Gather page is the current one at start.
    QCOMPARE(pages->currentIndex(), 0);
}

// Rows are tagged with the control's object name, and the test looks the control up by that tag.
// The trailing spaces in several captions are part of the expected text. An empty text stands both
// for a control with no caption and for a kind that controlText does not read.
void TestMainWindow::controls_haveDesignedTextsAndParents_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");

    // Each row's tag is the control's object name. Where the controls lie, and that nothing
    // overlaps and every text fits, is checked with the window's layout.
    const struct {
        QLatin1StringView control, parent;
        const char* text;
    } controls[] = {
        {names::sourceFileBox, names::importPanel, "Source File "},
        {names::sourceFileEdit, names::sourceFileBox, ""},
        {names::browseButton, names::sourceFileBox, ""},
        {names::importAsBox, names::importPanel, "Import File As . . . "},
        {names::importNameLabel, names::importAsBox, "Filename"},
        {names::importNameEdit, names::importAsBox, ""},
        {names::importDescriptionLabel, names::importAsBox, "Description"},
        {names::importDescriptionEdit, names::importAsBox, ""},
        {names::importButton, names::importPanel, "Import the file"},
        {names::selectButton, names::selectPage, ""},
        {names::deselectButton, names::selectPage, ""},
        {names::combinedListBox, names::combinePage, "Combined files "},
        {names::resultPathBox, names::combinePage, "Path to Result File(s) "},
        {names::changePathButton, names::resultPathBox, "Change"},
        {names::resultFileBox, names::combinePage, "Result File "},
        {names::resultNameEdit, names::resultFileBox, ""},
        {names::replaceCheck, names::resultFileBox, "Replace Existing File of same name"},
        {names::combineButton, names::combinePage, "Combine Selected Files"},
        {names::combineProgress, names::combinePage, ""},
    };
    // QTest::newRow copies the tag's characters, so the names only have to outlive this loop.
    for (const auto& control : controls)
        QTest::newRow(control.control.data())
            << QString(control.parent) << QString::fromUtf8(control.text);
}

void TestMainWindow::controls_haveDesignedTextsAndParents()
{
    QFETCH(QString, parent);
    QFETCH(QString, text);
    start();
    // The tag has to be exactly the control's object name, or the lookup finds nothing.
    const QWidget* control = this->control<QWidget>(QString::fromUtf8(QTest::currentDataTag()));
    // Only the immediate parent widget is compared, so wrapping a control in an extra container
    // widget fails this row even though the group box still holds it.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(controlText(control), text);
}

// One row per file list. It gives the group box that holds the list, that box's title, the column
// captions with their least widths, whether several rows can be selected, whether focus marks the
// whole row, and the popup menu's object name, which is empty where a list has none.
void TestMainWindow::lists_haveDesignedColumnsSelectionAndMenus_data()
{
    QTest::addColumn<QString>("groupBox");
    QTest::addColumn<QString>("groupTitle");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("severalRows");
    QTest::addColumn<bool>("wholeRow");
    QTest::addColumn<QString>("popupMenu");

    // Each row's tag is the list's object name.
    QTest::newRow(names::importedList.data())
        << QString(names::importedListBox) << "Previously Imported Files "
        << QStringList{"Filename", "Date", "Size", "Description"} << QList<int>{100, 120, 70, 150}
        << false << false << QString(names::importedListMenu);
    // The available list allows several selected rows.
    QTest::newRow(names::availableList.data())
        << QString(names::availableListBox) << "Available Data Files "
        << QStringList{"Filename", "Date", "Size", "Description"} << QList<int>{100, 80, 70, 100}
        << true << true << QString();
    QTest::newRow(names::selectedList.data())
        << QString(names::selectedListBox) << "Selected Files "
        << QStringList{"Filename", "Description"} << QList<int>{100, 150} << true << true
        << QString();
    // The combine list allows a single row and has no popup menu.
    QTest::newRow(names::combineList.data())
        << QString(names::combineListBox) << "Selected Data Files to Combine"
        << QStringList{"Filename", "Description"} << QList<int>{100, 150} << false << true
        << QString();
    // The combined list shares its group box title with a row in the controls table, so both tests
    // read the same box.
    QTest::newRow(names::combinedList.data())
        << QString(names::combinedListBox) << "Combined files "
        << QStringList{"Filename", "Date", "Size"} << QList<int>{100, 100, 100} << false << true
        << QString(names::combinedListMenu);
}

void TestMainWindow::lists_haveDesignedColumnsSelectionAndMenus()
{
    QFETCH(QString, groupBox);
    QFETCH(QString, groupTitle);
    QFETCH(QStringList, columns);
    QFETCH(QList<int>, widths);
    QFETCH(bool, severalRows);
    QFETCH(bool, wholeRow);
    QFETCH(QString, popupMenu);
    start();
    FileListView* list = this->list(QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(list->parentWidget()->objectName(), groupBox);
    // The list's parent is the group box, so controlText reads the box's title here.
    QCOMPARE(controlText(list->parentWidget()), groupTitle);
    QCOMPARE(list->columnCount(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(list->headerItem()->text(i), columns.at(i));
        // Widths are least widths, so a column that is wider than designed still passes.
        QVERIFY(list->header()->sectionSize(i) >= widths.at(i));
    }
    // Several rows maps to extended selection (Shift and Ctrl extend it); otherwise only one row
    // can be selected.
    QCOMPARE(list->selectionMode(), severalRows ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    QCOMPARE(list->allColumnsShowFocus(), wholeRow);
    // A list without a popup menu yields an empty string here, which matches the rows that give
    // QString().
    QCOMPARE(list->popupMenu() ? list->popupMenu()->objectName() : QString(), popupMenu);
    // The rows are flat: no branch decoration takes space before the first column.
    QVERIFY(!list->rootIsDecorated());
    QVERIFY(!list->isSortingEnabled()); // a click on a header sorts nothing
    // Every list starts empty because the workspace holds no files.
    QCOMPARE(list->rowCount(), 0);
    // Editing starts only on a click on a row that is already selected or on the platform's edit
    // key. A double click does not open the editor.
    QCOMPARE(list->editTriggers(),
             QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
}

// Each order ends with its first control again, so the row checks that Tab goes through the page
// tabs and back round to where it began.
void TestMainWindow::tabOrder_followsDesign_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Gather") << QString(names::gatherPage)
                            << QStringList{names::sourceFileEdit, names::browseButton,
                                           names::importNameEdit, names::importDescriptionEdit,
                                           names::importButton,   names::importedList,
                                           names::pageTabs,       names::sourceFileEdit};
    QTest::newRow("Select") << QString(names::selectPage)
                            << QStringList{names::availableList,  names::selectButton,
                                           names::deselectButton, names::selectedList,
                                           names::pageTabs,       names::availableList};
    QTest::newRow("Combine") << QString(names::combinePage)
                             << QStringList{names::combinedList, names::resultNameEdit,
                                            names::replaceCheck, names::combineButton,
                                            names::combineList,  names::pageTabs,
                                            names::combinedList};
}

// Starts on the row's page, gives focus to the first control, then presses Tab once for each
// further entry and records where the focus lands. For the Select row that is five presses for six
// names.
void TestMainWindow::tabOrder_followsDesign()
{
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    QVERIFY(startOn(page));
    QWidget* first = control<QWidget>(order.first());
    // TabFocusReason makes the control react as though it had been reached by Tab, for example a
    // line edit that selects its text when reached that way.
    first->setFocus(Qt::TabFocusReason);
    // Focus can arrive after the call returns, so the check is retried until it holds.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QStringList visited = {order.first()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        pressKey(Qt::Key_Tab);
        visited += QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

// On the Combine page before any combine, the bar is hidden and its range is 0 to 100.
void TestMainWindow::progressBar_hiddenUntilACombine()
{
    QVERIFY(startOn(names::combinePage));
    auto* bar = control<QProgressBar>(names::combineProgress);
    QVERIFY(!bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    // The Change button for the result path is present but disabled.
    QVERIFY(!control<QPushButton>(names::changePathButton)->isEnabled());
}

void TestMainWindow::startUp_createsFolders_fillsImportedList_showsExportFolder()
{
    // All files share one modification time, so every date column shows the same text.
    const QDateTime written(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The names mix upper and lower case and include numbers, to fix the sort order checked below.
    for (const char* name : {"c.dat", "b.dat", "A.dat", "DATA9.DAT", "DATA10.DAT"})
        workspace().createFile(QStringLiteral("Import/") + QString::fromUtf8(name),
                               QByteArray(872, 'r'), written);
    // The store gives a description only for b.dat. The CRLF line ends are part of the store's
    // text.
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\nb.dat=Second\r\n");
    start();

    QVERIFY(QFileInfo(workspace().filePath(QStringLiteral("Export"))).isDir());
    FileListView* imported = list(names::importedList);
    // The order ignores case but compares characters one by one, so DATA10.DAT comes before
    // DATA9.DAT.
    QCOMPARE(imported->captions(),
             QStringList({"A.dat", "b.dat", "c.dat", "DATA10.DAT", "DATA9.DAT"}));
    // Row texts are the columns joined by "|": name, date, size in bytes (872 here) and
    // description.
    QCOMPARE(rowTexts(imported->row(1)),
             QStringLiteral("b.dat|%1|872|Second").arg(dateText(workspace(), written)));
    // The result path ends with a separator, and the label shows it unchanged.
    QCOMPARE(window().resultPath(), workspace().path() + QStringLiteral("/Export/"));
    QCOMPARE(control<QLabel>(names::resultPathLabel)->text(), window().resultPath());
    QCOMPARE(window().helpFile(), workspace().filePath(QStringLiteral("ORVAMAN.HLP")));
    QCOMPARE(control<QTabWidget>(names::pages)->currentIndex(), 0);
    QVERIFY(boxes().boxes().empty());
    // start() builds the window without showing it, so it is still hidden here.
    QVERIFY(!window().isVisible()); // shown only when the event loop starts
}

// Each row puts something in the way of the folders made at start and gives the single report
// expected. A file named Import or Export blocks that folder. A read-only workspace blocks both.
void TestMainWindow::startUp_folderCreationFails_reportsAndShowsNoFolder_data()
{
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("importMade");
    QTest::newRow("file named Import") << "Import" << false << "I/O error 183." << false;
    // When Export is blocked, Import has already been made, so Import is made before Export.
    QTest::newRow("file named Export") << "Export" << false << "I/O error 183." << true;
    QTest::newRow("program folder read-only") << "" << true << "File access denied." << false;
}

void TestMainWindow::startUp_folderCreationFails_reportsAndShowsNoFolder()
{
    QFETCH(QString, inTheWay);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, report);
    QFETCH(bool, importMade);
    // The superuser ignores folder permissions, so that row cannot make creation fail.
    if (readOnlyFolder && runningAsRoot())
        QSKIP("the superuser may write into any folder");
    installHelpFile();
    if (!inTheWay.isEmpty())
        workspace().createFile(inTheWay, "not a folder");
    if (readOnlyFolder)
        QFile::setPermissions(workspace().path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    start();
    // Write permission comes back right after start and before any check. A failing check returns
    // at once, and the folder has to stay writable so it can be removed afterwards.
    QFile::setPermissions(workspace().path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Exactly one box, an error with a single OK button, whichever folder failed.
    QCOMPARE(boxes().boxes().size(), size_t(1));
    const BoxRequest& shown = boxes().boxes().front();
    QCOMPARE(shown.caption, QStringLiteral("Orvamgr"));
    QCOMPARE(shown.icon, BoxRequest::Icon::Stop);
    QCOMPARE(shown.text, report);
    QCOMPARE(shown.buttons, std::vector<Answer>{Answer::Ok});

    QCOMPARE(QFileInfo(workspace().filePath(QStringLiteral("Import"))).isDir(), importMade);
    // Export is never made after a failure, unless it is the file put there by the row.
    if (inTheWay != u"Export")
        QVERIFY(!QFileInfo::exists(workspace().filePath(QStringLiteral("Export"))));
    // The result path names no folder, so a combine cannot write anywhere.
    const QString resultPath = window().resultPath();
    QCOMPARE(resultPath, QStringLiteral("(no folder)"));
    // "(no folder)" is not an absolute path, so it names no folder the program could write into.
    QVERIFY(!QFileInfo(resultPath).isAbsolute());
    QVERIFY(window().helpFile().isEmpty());
    // With no Import folder the imported list stays empty.
    QCOMPARE(list(names::importedList)->rowCount(), 0);
    QCOMPARE(control<QTabWidget>(names::pages)->currentIndex(), 0);

    // The program runs on; help is not available.
    QVERIFY(showActive());
    QVERIFY(triggerMenuEntry(names::helpMenu, names::helpContentsAction));
    QTest::keyClick(&window(), Qt::Key_F1);
    QVERIFY(!control<orva::HelpViewer>(names::helpWindow::window)->isVisible());
    QCOMPARE(boxes().boxes().size(), size_t(1));
}

// Here the workspace is a nested folder that does not exist yet. WithParents makes every missing
// folder above it as well as the folder itself.
void TestMainWindow::startUp_userDataFolder_isMadeAndShownInAbout()
{
    // An installed program: its workspace is the user's data folder, made with its parents.
    const QString dataFolder = workspace().filePath(QStringLiteral("home/.local/share/orvamgr"));
    start(orva::Workspace::located(dataFolder, workspace().filePath(QStringLiteral("ORVAMAN.HLP")),
                                   orva::Workspace::Making::WithParents));
    // Making the parents raises no error box.
    QVERIFY(boxes().boxes().empty());
    QVERIFY(QFileInfo(dataFolder + QStringLiteral("/Import")).isDir());
    QCOMPARE(window().resultPath(), dataFolder + QStringLiteral("/Export/"));
    QVERIFY(showActive());

    namespace about = names::aboutBox;
    QStringList shown;
    // The callback runs once the modal About box shows. It reads the two labels and then presses
    // Return, which closes the box so that triggering the menu entry can return.
    const auto answerer = whenModalShown([&](QWidget* box) {
        for (const QLatin1StringView label : {about::location, about::workspace})
            shown << box->findChild<QLabel*>(label)->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(triggerMenuEntry(names::helpMenu, names::aboutAction));
    // One value is read from each of the two labels.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], workspace().path());
    // The data folder, whole or, where the panel is too narrow, shortened in its middle.
    const QStringList ends = shown[1].split(QChar(0x2026));
    // The last folder name, orvamgr, has to stay whole in the shortened text.
    QVERIFY2(ends.size() <= 2 && dataFolder.startsWith(ends.front()) &&
                 dataFolder.endsWith(ends.back()) && ends.back().endsWith("/orvamgr"),
             qPrintable(shown[1]));
}

// OneLevel makes only the named folder. Its parent "no" is missing, so the start fails and the
// message names both folders.
void TestMainWindow::startUp_namedWorkspaceWithoutParent_namesTheMissingFolder()
{
    const QString named = workspace().filePath(QStringLiteral("no/ws"));
    start(orva::Workspace::located(named, QString(), orva::Workspace::Making::OneLevel));
    QCOMPARE(boxes().texts(),
             QStringList{QStringLiteral("The workspace folder %1 cannot be made: there is no "
                                        "folder %2.")
                             .arg(named, workspace().filePath(QStringLiteral("no")))});
    // This failure has the caption "Error", unlike the folder failures above.
    QCOMPARE(boxes().boxes().front().caption, QStringLiteral("Error"));
    // A failed start leaves no folder behind.
    QVERIFY(!QFileInfo::exists(workspace().filePath(QStringLiteral("no"))));
    // The window opens without a workspace, as after any failure at start.
    QCOMPARE(window().resultPath(), QStringLiteral("(no folder)"));
    QVERIFY(window().helpFile().isEmpty());
}

// The available list fills when its page is shown, and again on each later visit. The selected
// list is emptied on each visit.
void TestMainWindow::selectPage_refillsAvailableList_emptiesSelectedList()
{
    workspace().createFile(QStringLiteral("Import/b.dat"), "b");
    QVERIFY(startOn());
    FileListView* imported = list(names::importedList);
    FileListView* available = list(names::availableList);
    FileListView* selected = list(names::selectedList);
    // At start the available list is empty, even though Import holds a file.
    QCOMPARE(available->rowCount(), 0); // empty until its page is first shown

    showPage(names::selectPage);
    QCOMPARE(available->captions(), QStringList{"b.dat"});

    // A file that came meanwhile shows at the next visit; the choice starts afresh.
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    // A row is put straight into the selected list, so that emptying it on the next visit can be
    // seen.
    selected->addRow({QStringLiteral("b.dat"), QString()});
    showPage(names::gatherPage);
    // Going back to Gather does not relist, so a.dat is not listed there yet.
    QCOMPARE(imported->captions(), QStringList{"b.dat"}); // the Gather page relists nothing
    showPage(names::selectPage);
    QCOMPARE(available->captions(), QStringList({"a.dat", "b.dat"}));
    QCOMPARE(selected->rowCount(), 0);
}

void TestMainWindow::combinePage_refillsCombinedList()
{
    QVERIFY(startOn());
    FileListView* combined = list(names::combinedList);
    const QDateTime written(QDate(2023, 11, 30), QTime(8, 0, 4));
    workspace().createFile(QStringLiteral("Export/R2.DAT"), QByteArray(1744, 'r'), written);
    workspace().createFile(QStringLiteral("Export/r1.dat"), QByteArray(), written);
    // Both files are made after start. Showing the page is what fills the list.
    QCOMPARE(combined->rowCount(), 0);
    showPage(names::combinePage);
    const QString date = dateText(workspace(), written);
    QCOMPARE(combined->rowCount(), 2);
    // Case is ignored in the order, so r1.dat comes before R2.DAT. An empty file shows size 0.
    QCOMPARE(rowTexts(combined->row(0)), QStringLiteral("r1.dat|%1|0").arg(date));
    QCOMPARE(rowTexts(combined->row(1)), QStringLiteral("R2.DAT|%1|1744").arg(date));
    // Showing the page leaves the combine list empty.
    QCOMPARE(list(names::combineList)->rowCount(), 0);
}

// The proposed name is the text after the last "/" or "\\". A bare name is proposed as it stands.
// A source that ends in a separator gives an empty name.
void TestMainWindow::sourceField_proposesNameAndClearsDescription_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("path") << "/media/usb/Jan.dat"
                          << "Jan.dat";
    QTest::newRow("Windows path") << "C:\\Data\\Feb.dat"
                                  << "Feb.dat";
    QTest::newRow("bare name") << "Mar.dat"
                               << "Mar.dat";
    QTest::newRow("ends in separator") << "/media/usb/"
                                       << "";
}

// Typing a source replaces the name typed before and clears the description, whatever the source
// is.
void TestMainWindow::sourceField_proposesNameAndClearsDescription()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QVERIFY(startOn());
    auto* nameField = control<QLineEdit>(names::importNameEdit);
    auto* description = control<QLineEdit>(names::importDescriptionEdit);
    nameField->setText(QStringLiteral("typed before"));
    description->setText(QStringLiteral("typed description"));
    typeInto(names::sourceFileEdit, source);
    QCOMPARE(nameField->text(), name);
    QCOMPARE(description->text(), QString());
}

void TestMainWindow::browse_setsSource_resetsFieldsAlsoForTheSameFile()
{
    const QString source = workspace().createFile(QStringLiteral("source/Jan.dat"), "data");
    QVERIFY(startOn());
    auto* nameField = control<QLineEdit>(names::importNameEdit);
    auto* description = control<QLineEdit>(names::importDescriptionEdit);

    // The queued answer stands in for the user's choice in the next open dialog.
    boxes().queueFile(source);
    clickButton(names::browseButton);
    QCOMPARE(control<QLineEdit>(names::sourceFileEdit)->text(), source);
    QCOMPARE(nameField->text(), QStringLiteral("Jan.dat"));

    // Choosing the same file again still resets the name and description, so the reset does not
    // depend on the source text changing.
    nameField->setText(QStringLiteral("Other.dat"));
    description->setText(QStringLiteral("January"));
    boxes().queueFile(source);
    clickButton(names::browseButton);
    QCOMPARE(nameField->text(), QStringLiteral("Jan.dat"));
    QCOMPARE(description->text(), QString());

    // The open dialog lets only an existing file be chosen and starts from the last one.
    const auto& dialogs = boxes().dialogs();
    QCOMPARE(dialogs.size(), size_t(2));
    QVERIFY(dialogs[0].fileMustExist);
    QVERIFY(dialogs[0].nameFilters.isEmpty());
    QVERIFY(dialogs[0].defaultSuffix.isEmpty());
    // The second dialog starts at the file chosen in the first.
    QCOMPARE(dialogs[1].startFileName, source);
    QVERIFY(boxes().allAnswersUsed());
}

void TestMainWindow::browse_cancelled_changesNothing()
{
    QVERIFY(startOn());
    auto* sourceField = control<QLineEdit>(names::sourceFileEdit);
    auto* description = control<QLineEdit>(names::importDescriptionEdit);
    sourceField->setText(QStringLiteral("/data/Jan.dat"));
    description->setText(QStringLiteral("January"));
    // An empty answer is a cancelled dialog.
    boxes().queueFile(std::nullopt);
    clickButton(names::browseButton);
    QCOMPARE(sourceField->text(), QStringLiteral("/data/Jan.dat"));
    // The name comes from setting the source text above, not from the cancelled dialog.
    QCOMPARE(control<QLineEdit>(names::importNameEdit)->text(), QStringLiteral("Jan.dat"));
    QCOMPARE(description->text(), QStringLiteral("January"));
}

// Entries are object names, with separators included. Captions use "-" for a separator. The
// disabled column lists the entries that are greyed out.
void TestMainWindow::menus_haveDesignedEntries_data()
{
    QTest::addColumn<QStringList>("entries");  // object names; separators included
    QTest::addColumn<QStringList>("captions"); // "-" for a separator
    QTest::addColumn<QStringList>("disabled");
    // Each row's tag is the menu's object name.
    QTest::newRow(names::fileMenu.data())
        << QStringList{names::exitAction} << QStringList{"E&xit"} << QStringList{};
    QTest::newRow(names::helpMenu.data())
        << QStringList{names::helpContentsAction, names::helpMenuSeparator, names::aboutAction}
        << QStringList{"&Contents", "-", "&About"} << QStringList{};
    QTest::newRow(names::importedListMenu.data())
        << QStringList{names::saveImportedAction,   names::deleteImportedAction,
                       names::renameImportedAction, names::editDescriptionAction,
                       names::viewImportedAction,   names::importedMenuSeparator,
                       names::cancelImportedAction}
        << QStringList{"&Save As...",    "&Delete", "&Rename", "&Edit Description",
                       "&View Contents", "-",       "&Cancel"}
        << QStringList{names::viewImportedAction};
    QTest::newRow(names::combinedListMenu.data())
        << QStringList{names::saveCombinedAction, names::deleteCombinedAction,
                       names::renameCombinedAction, names::viewCombinedAction}
        << QStringList{"&Save As...", "&Delete", "&Rename", "&View Contents"}
        << QStringList{names::viewCombinedAction};
}

// Menus are looked up by the row's tag. Each entry is checked at its index for its name, caption
// and enabled state.
void TestMainWindow::menus_haveDesignedEntries()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, disabled);
    start();
    const QMenu* menu = control<QMenu>(QString::fromUtf8(QTest::currentDataTag()));
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), entries.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions.at(i)->objectName(), entries.at(i));
        QCOMPARE(actions.at(i)->isSeparator() ? QStringLiteral("-") : actions.at(i)->text(),
                 captions.at(i));
        QCOMPARE(actions.at(i)->isEnabled(), !disabled.contains(entries.at(i)));
        // No menu entry has a shortcut key.
        QVERIFY(actions.at(i)->shortcut().isEmpty());
    }
    // The menu bar holds exactly File and Help, in that order.
    const QStringList menuBar = {"&File", "&Help"};
    const QList<QAction*> titles = control<QMenuBar>(names::mainMenu)->actions();
    QCOMPARE(titles.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(titles.at(i)->text(), menuBar.at(i));
}

// Every list that has a popup menu runs twice: once with no row selected and once with its one row
// selected.
void TestMainWindow::popupMenu_opensOnListWithAndWithoutSelectedRow_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<bool>("rowSelected");
    for (const FolderList& folderList : folderLists) {
        QTest::addRow("%s, no row", folderList.tag) << folderList << false;
        QTest::addRow("%s, a row", folderList.tag) << folderList << true;
    }
}

void TestMainWindow::popupMenu_opensOnListWithAndWithoutSelectedRow()
{
    QFETCH(FolderList, folderList);
    QFETCH(bool, rowSelected);
    // One file is put in the folder the list shows, so the list has exactly one row.
    workspace().createFile(folderList.file(QStringLiteral("a.dat")), "a");
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);
    QCOMPARE(view->rowCount(), 1);
    if (rowSelected)
        clickRow(view, QStringLiteral("a.dat"));

    // A mouse request opens the popup whether a row is selected or not.
    requestPopup(view, QContextMenuEvent::Mouse);
    auto* popup = control<QMenu>(folderList.popupMenu);
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    // Opening the menu and closing it with Escape leave the selection as it was.
    QCOMPARE(view->row(0)->isSelected(), rowSelected);
    QVERIFY(boxes().boxes().empty());
}

// A keyboard request without a selected row opens the popup at the list's top-left corner.
void TestMainWindow::popupMenu_keyboard_opensBelowSelectedRowElseAtTopLeft()
{
    workspace().createFile(QStringLiteral("Export/a.dat"), "a");
    workspace().createFile(QStringLiteral("Export/b.dat"), "b");
    QVERIFY(startOn(names::combinePage));
    FileListView* combined = list(names::combinedList);
    auto* popup = control<QMenu>(names::combinedListMenu);

    // No row is selected yet.
    requestPopup(combined, QContextMenuEvent::Keyboard);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), combined->mapToGlobal(QPoint(0, 0)));
    popup->close();

    clickRow(combined, QStringLiteral("b.dat"));
    requestPopup(combined, QContextMenuEvent::Keyboard);
    QTRY_VERIFY(popup->isVisible());
    const QRect row = combined->visualItemRect(combined->row(1));
    // With a row selected, the menu opens at the row's bottom-left corner. The row rectangle is in
    // viewport coordinates, so it is mapped from the viewport, which lies below the header.
    QCOMPARE(popup->pos(), combined->viewport()->mapToGlobal(row.bottomLeft()));
    popup->close();
}

void TestMainWindow::rename_opensEditorOnSelectedRowOfMenusList_data()
{
    QTest::addColumn<FolderList>("folderList");
    for (const FolderList& folderList : folderLists)
        QTest::newRow(folderList.tag) << folderList;
}

void TestMainWindow::rename_opensEditorOnSelectedRowOfMenusList()
{
    QFETCH(FolderList, folderList);
    // Both folders get the same two files, so whichever list a row uses shows b.dat.
    for (const char* name : {"Import/a.dat", "Import/b.dat", "Export/a.dat", "Export/b.dat"})
        workspace().createFile(QString::fromUtf8(name), "x");
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);
    clickRow(view, QStringLiteral("b.dat"));

    // The Rename entry opens an editor on the selected row, fills it with the current name and
    // gives it focus.
    QVERIFY(triggerPopupEntry(view, folderList.renameEntry));

    QVERIFY(view->isEditingCaption());
    QLineEdit* editor = openEditor(view);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("b.dat"));
    QTRY_COMPARE(QApplication::focusWidget(), editor);
}

// With no row selected, Rename opens no editor.
void TestMainWindow::rename_withoutSelectedRow_doesNothing()
{
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    QVERIFY(startOn());
    FileListView* imported = list(names::importedList);
    QVERIFY(triggerPopupEntry(imported, names::renameImportedAction));
    QVERIFY(!imported->isEditingCaption());
    QVERIFY(!openEditor(imported));
}

// The Cancel entry only closes the menu. The row, the file and the boxes are all left as they
// were.
void TestMainWindow::cancelEntry_closesMenuAndChangesNothing()
{
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    QVERIFY(startOn());
    FileListView* imported = list(names::importedList);
    clickRow(imported, QStringLiteral("a.dat"));
    QVERIFY(triggerPopupEntry(imported, names::cancelImportedAction));
    QTRY_VERIFY(!control<QMenu>(names::importedListMenu)->isVisible());
    QCOMPARE(imported->captions(), QStringList{"a.dat"});
    QVERIFY(!imported->isEditingCaption());
    QVERIFY(QFile::exists(workspace().filePath(QStringLiteral("Import/a.dat"))));
    QVERIFY(boxes().boxes().empty());
}

void TestMainWindow::inPlaceEdit_escape_leavesNameFileAndStoreUnchanged_data()
{
    QTest::addColumn<FolderList>("folderList");
    for (const FolderList& folderList : folderLists)
        QTest::newRow(folderList.tag) << folderList;
}

void TestMainWindow::inPlaceEdit_escape_leavesNameFileAndStoreUnchanged()
{
    QFETCH(FolderList, folderList);
    for (const char* name : {"a.dat", "m.dat", "z.dat"})
        workspace().createFile(folderList.file(QString::fromUtf8(name)), name);
    // The store holds a description for m.dat, the row that gets edited, so any change to the
    // store would show.
    const QByteArray store = "[Imported]\r\nm.dat=Middle\r\n";
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), store);
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);

    // Row 1 is m.dat. The new name is typed and then dropped with Escape.
    QVERIFY(editCaption(view, 1, QStringLiteral("zz-renamed.dat"), Qt::Key_Escape));

    QVERIFY(!view->isEditingCaption());
    QCOMPARE(view->captions(), QStringList({"a.dat", "m.dat", "z.dat"}));
    QVERIFY(QFile::exists(workspace().filePath(folderList.file(QStringLiteral("m.dat")))));
    QVERIFY(
        !QFile::exists(workspace().filePath(folderList.file(QStringLiteral("zz-renamed.dat")))));
    // The store's bytes, line ends included, are unchanged.
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("ORVAMGR.INI"))), store);
    QVERIFY(boxes().boxes().empty());
}

// Finishing an edit on the available list changes only the caption shown. The list is then sorted
// again, so the edited row moves to its place in the order.
void TestMainWindow::inPlaceEdit_onAvailableList_keepsListOrder()
{
    for (const char* name : {"b.dat", "c.dat", "d.dat"})
        workspace().createFile(QStringLiteral("Import/") + QString::fromUtf8(name), name);
    QVERIFY(startOn(names::selectPage));
    FileListView* available = list(names::availableList);

    // Row 2, d.dat, is renamed to a.dat and confirmed with Return.
    QVERIFY(editCaption(available, 2, QStringLiteral("a.dat"), Qt::Key_Return));

    // Only the caption shown changes; no file is renamed.
    QTRY_COMPARE(available->captions(), QStringList({"a.dat", "b.dat", "c.dat"}));
    // The edited row stays current after it has moved to the top.
    QCOMPARE(available->currentItem()->text(0), QStringLiteral("a.dat"));
    // The file on disk keeps its old name.
    QVERIFY(QFile::exists(workspace().filePath(QStringLiteral("Import/d.dat"))));
}

// Each control's topic is its page's number: 1 for Gather, 2 for Select and 3 for Combine.
void TestMainWindow::f1_opensTopicOfFocusedControl_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("topic");
    // Each row's tag is the control's object name.
    for (const QLatin1StringView name :
         {names::sourceFileEdit, names::importNameEdit, names::importDescriptionEdit,
          names::importButton, names::importedList})
        QTest::newRow(name.data()) << QString(names::gatherPage) << 1;
    for (const QLatin1StringView name : {names::availableList, names::selectedList})
        QTest::newRow(name.data()) << QString(names::selectPage) << 2;
    for (const QLatin1StringView name :
         {names::combineList, names::combinedList, names::resultNameEdit, names::replaceCheck,
          names::combineButton})
        QTest::newRow(name.data()) << QString(names::combinePage) << 3;
}

void TestMainWindow::f1_opensTopicOfFocusedControl()
{
    QFETCH(QString, page);
    QFETCH(int, topic);
    installHelpFile();
    QVERIFY(startOn(page));
    // The control is found by the row's tag and focused, and F1 has to open the topic of that
    // focus.
    QWidget* control = this->control<QWidget>(QString::fromUtf8(QTest::currentDataTag()));
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    pressKey(Qt::Key_F1);
    auto* help = this->control<orva::HelpViewer>(names::helpWindow::window);
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentTopic(), topic);
}

// The page tabs belong to every page, yet F1 on them opens topic 1 on each page.
void TestMainWindow::f1_onTabRow_opensTopic1OnEveryPage()
{
    installHelpFile();
    QVERIFY(startOn());
    QTabBar* tabRow = control<QTabWidget>(names::pages)->tabBar();
    auto* help = control<orva::HelpViewer>(names::helpWindow::window);
    for (const QLatin1StringView page :
         {names::gatherPage, names::selectPage, names::combinePage}) {
        showPage(page);
        // The window is made active again because the help window may have taken activation, and
        // key presses go to the active window.
        QApplication::setActiveWindow(&window());
        tabRow->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), tabRow);
        // The help window is hidden first, so a visible help window proves that this press opened
        // it.
        help->hide();
        pressKey(Qt::Key_F1);
        QVERIFY(help->isVisible());
        QCOMPARE(help->currentTopic(), 1);
    }
}

// The lists' popups open topic 1, and the menu bar's menus open topic 0.
void TestMainWindow::f1_inMenus_opensTopicOfMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("topic");
    QTest::newRow("imported list's popup") << QString(names::importedListMenu) << 1;
    QTest::newRow("combined list's popup") << QString(names::combinedListMenu) << 1;
    QTest::newRow("File menu") << QString(names::fileMenu) << 0;
    QTest::newRow("Help menu") << QString(names::helpMenu) << 0;
}

void TestMainWindow::f1_inMenus_opensTopicOfMenu()
{
    QFETCH(QString, menu);
    QFETCH(int, topic);
    installHelpFile();
    QVERIFY(startOn());
    auto* opened = control<QMenu>(menu);
    // The menu is opened directly at (40,40) inside the window, without a click.
    opened->popup(window().mapToGlobal(QPoint(40, 40)));
    QTRY_VERIFY(opened->isVisible());
    // An entry is made active so that the key goes to the menu, as it would while the user browses
    // it.
    opened->setActiveAction(opened->actions().constFirst());
    QTest::keyClick(opened, Qt::Key_F1);
    // F1 closes the menu as well as opening help.
    QTRY_VERIFY(!opened->isVisible());
    auto* help = control<orva::HelpViewer>(names::helpWindow::window);
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentTopic(), topic);
}

void TestMainWindow::helpContents_opensTopic0()
{
    installHelpFile();
    QVERIFY(startOn());
    QVERIFY(triggerMenuEntry(names::helpMenu, names::helpContentsAction));
    auto* help = control<orva::HelpViewer>(names::helpWindow::window);
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentTopic(), 0);
    // Help reads the help file in the workspace.
    QCOMPARE(help->helpFile(), workspace().filePath(QStringLiteral("ORVAMAN.HLP")));
}

void TestMainWindow::helpWindow_closesWithTheProgram()
{
    installHelpFile();
    QVERIFY(startOn());
    QVERIFY(triggerMenuEntry(names::helpMenu, names::helpContentsAction));
    auto* help = control<orva::HelpViewer>(names::helpWindow::window);
    QVERIFY(help->isVisible());
    window().close();
    // Closing the main window also hides the help window.
    QVERIFY(!help->isVisible());
}

// Only the three speed buttons have a hint. Each row gives the hint's text and the page the button
// is on.
void TestMainWindow::hints_onlySpeedButtonsShowOne_afterDelay_forAWhile_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("page");
    // Each row's tag is the button's object name.
    QTest::newRow(names::browseButton.data())
        << "Choose the source file" << QString(names::gatherPage);
    QTest::newRow(names::selectButton.data()) << "Select file(s)" << QString(names::selectPage);
    QTest::newRow(names::deselectButton.data()) << "Deselect file(s)" << QString(names::selectPage);
}

void TestMainWindow::hints_onlySpeedButtonsShowOne_afterDelay_forAWhile()
{
    QFETCH(QString, hint);
    QFETCH(QString, page);
    QVERIFY(startOn(page));
    // No widget carries a tooltip property. Hints come another way, so this proves no other
    // control shows one.
    for (const QWidget* widget : window().findChildren<QWidget*>())
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));

    auto* button = control<QToolButton>(QString::fromUtf8(QTest::currentDataTag()));
    QElapsedTimer clock;
    clock.start();
    // The enter event gives the position in the button, in the window and on the screen, as a real
    // pointer entering at (5,5) would.
    QEnterEvent enter(QPointF(5, 5), button->mapTo(&window(), QPointF(5, 5)),
                      button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button, &enter);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    const qint64 shownAt = clock.elapsed();
    // The hint waits at least 500 ms after the pointer enters.
    QVERIFY2(shownAt >= 500, qPrintable(QString::number(shownAt)));
    QCOMPARE(QToolTip::text(), hint);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    // Polling sees each change up to a poll interval late.
    QVERIFY2(clock.elapsed() - shownAt >= 2400, qPrintable(QString::number(clock.elapsed())));
}

// The pointer leaves after 200 ms. Waiting 600 ms then goes past the 500 ms delay, so a hint that
// was still pending would have shown by now.
void TestMainWindow::hints_pointerLeavesEarly_noHint()
{
    QVERIFY(startOn(names::selectPage));
    auto* button = control<QToolButton>(names::selectButton);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button, &enter);
    QTest::qWait(200);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTest::qWait(600);
    QVERIFY(!QToolTip::isVisible());
}

void TestMainWindow::busyCursor_showsOverSheetBackgroundOnly()
{
    QVERIFY(startOn(names::combinePage));
    auto* sheet = control<QWidget>(names::combinePage);
    {
        // While it lives, the busy sheet sets the wait cursor on the page alone.
        orva::BusySheet busy(sheet);
        QCOMPARE(sheet->cursor().shape(), Qt::WaitCursor);
        // Child controls keep their own cursors, so only the page's background shows the wait
        // cursor.
        for (const QWidget* control : sheet->findChildren<QWidget*>())
            QVERIFY2(control->cursor().shape() != Qt::WaitCursor,
                     qPrintable(control->objectName()));
        for (const QLatin1StringView other : {names::gatherPage, names::selectPage, names::pages})
            QVERIFY(control<QWidget>(other)->cursor().shape() != Qt::WaitCursor);
        // finish() puts the arrow back before the sheet goes out of scope.
        busy.finish();
        QCOMPARE(sheet->cursor().shape(), Qt::ArrowCursor);
    }
    {
        // An operation that ends in an exception leaves no busy cursor behind.
        orva::BusySheet busy(sheet);
    }
    // The destructor restores the arrow even when finish() was never called.
    QCOMPARE(sheet->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindow::aboutBox_showsSameValuesEachTime_EscapeDoesNotClose()
{
    const QDateTime built(QDate(2024, 6, 1), QTime(12, 30, 44));
    // A file named like the program, with a set time, supplies the build date the box is expected
    // to show.
    workspace().createFile(QStringLiteral("orvamgr"), "program", built);
    QVERIFY(startOn());
    const QString expectedDate = dateText(workspace(), built);

    namespace about = names::aboutBox;
    // The box is opened twice, and each opening reads its values into its own list.
    QStringList shown[2];
    for (QStringList& values : shown) {
        bool stayedOnEscape = false;
        const auto answerer = whenModalShown([&](QWidget* box) {
            // Escape is pressed first, and the box has to stay open after it.
            QTest::keyClick(box, Qt::Key_Escape);
            stayedOnEscape = box->isVisible();
            values << box->windowTitle();
            for (const QLatin1StringView label :
                 {about::version, about::copyright, about::buildDate, about::location,
                  about::versionLabel})
                values << box->findChild<QLabel*>(label)->text();
            // Return closes the box so that triggering the menu entry returns.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(triggerMenuEntry(names::helpMenu, names::aboutAction));
        QVERIFY(stayedOnEscape);
        // The box is hidden again after each opening.
        QVERIFY(!program().aboutBox().isVisible());
    }
    QCOMPARE(shown[0], shown[1]);
    QCOMPARE(shown[0], QStringList({"About ORVA File Manager", "1.0.1.55",
                                    QString::fromUtf8(orva::version::legalCopyright), expectedDate,
                                    workspace().path(), "Version: "}));
}

void TestMainWindow::exit_closesWindow()
{
    QVERIFY(startOn());
    QVERIFY(triggerMenuEntry(names::fileMenu, names::exitAction));
    // Exit closes the window without asking anything.
    QVERIFY(!window().isVisible());
    QVERIFY(boxes().boxes().empty());
}

// QTEST_MAIN provides main, and the moc include is needed because the class with Q_OBJECT is
// declared in this file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
