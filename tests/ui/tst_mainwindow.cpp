#include "UiTestSupport.h"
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
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

using orva::Answer;
using orva::BoxRequest;
using orva::FileListView;

namespace {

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

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void window_hasCaptionPlacementAndClientArea();
    void pages_haveCaptionsInOrder_gatherFirst();
    void controls_haveDesignedTextsAndBounds_data();
    void controls_haveDesignedTextsAndBounds();
    void lists_haveDesignedColumnsSelectionAndMenus_data();
    void lists_haveDesignedColumnsSelectionAndMenus();
    void tabOrder_followsDesign_data();
    void tabOrder_followsDesign();
    void resizing_alignedGroupBoxesFollowPage_placedControlsStay();
    void progressBar_hiddenUntilACombine();

    void startUp_createsFolders_fillsImportedList_showsExportFolder();
    void startUp_folderCreationFails_reportsAndShowsNoFolder_data();
    void startUp_folderCreationFails_reportsAndShowsNoFolder();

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

void TestMainWindow::initTestCase()
{
    // A test closes the window many times; that must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
    quietOffscreenWarnings();
}

void TestMainWindow::cleanup()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void TestMainWindow::window_hasCaptionPlacementAndClientArea()
{
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    orva::MainForm& window = started.window();
    QCOMPARE(window.windowTitle(), QStringLiteral("ORVA File Manager - Version 1.01"));
    QCOMPARE(window.pos(), QPoint(192, 107));
    QCOMPARE(started.control<QTabWidget>(QStringLiteral("PageControl1"))->size(), QSize(688, 434));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

void TestMainWindow::pages_haveCaptionsInOrder_gatherFirst()
{
    StartedProgram started;
    started.start();
    auto* pages = started.control<QTabWidget>(QStringLiteral("PageControl1"));
    const QStringList names = {"tsGather", "tsSelect", "tsExport"};
    const QStringList captions = {"Step 1: Gather Data Files", "Step 2: Select Files",
                                  "Step 3: Combine Data Files"};
    QCOMPARE(pages->count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names.at(i));
        QCOMPARE(pages->tabText(i), captions.at(i));
    }
    QCOMPARE(pages->currentIndex(), 0);
}

void TestMainWindow::controls_haveDesignedTextsAndBounds_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("bounds"); // width and height -1: sized to the text

    QTest::newRow("GroupBox1") << "Panel1"
                               << "Source File " << QRect(8, 16, 209, 49);
    QTest::newRow("eSourceFile") << "GroupBox1"
                                 << "" << QRect(8, 16, 169, 21);
    QTest::newRow("SpeedButton1") << "GroupBox1"
                                  << "" << QRect(176, 16, 23, 22);
    QTest::newRow("GroupBox2") << "Panel1"
                               << "Import File As . . . " << QRect(8, 88, 209, 121);
    QTest::newRow("Label1") << "GroupBox2"
                            << "Filename" << QRect(13, 16, -1, -1);
    QTest::newRow("eNewName") << "GroupBox2"
                              << "" << QRect(8, 32, 129, 21);
    QTest::newRow("Label3") << "GroupBox2"
                            << "Description" << QRect(12, 72, -1, -1);
    QTest::newRow("eDescription") << "GroupBox2"
                                  << "" << QRect(8, 88, 185, 21);
    QTest::newRow("btnGetFile") << "Panel1"
                                << "Import the file" << QRect(15, 232, 193, 25);
    QTest::newRow("SpeedButton2") << "tsSelect"
                                  << "" << QRect(376, 72, 23, 22);
    QTest::newRow("SpeedButton3") << "tsSelect"
                                  << "" << QRect(376, 104, 23, 22);
    QTest::newRow("GroupBox5") << "tsExport"
                               << "Combined files " << QRect(312, 256, 337, 153);
    QTest::newRow("GroupBox6") << "tsExport"
                               << "Path to Result File(s) " << QRect(296, 24, 369, 49);
    QTest::newRow("btnGetPath") << "GroupBox6"
                                << "Change" << QRect(248, 16, 75, 25);
    QTest::newRow("GroupBox7") << "tsExport"
                               << "Result File " << QRect(296, 104, 369, 57);
    QTest::newRow("eResultFile") << "GroupBox7"
                                 << "" << QRect(16, 24, 121, 21);
    QTest::newRow("cxReplace") << "GroupBox7"
                               << "Replace Existing File of same name" << QRect(152, 24, 193, 17);
    QTest::newRow("btnExport") << "tsExport"
                               << "Combine Selected Files" << QRect(312, 192, 329, 25);
    QTest::newRow("pbExport") << "tsExport"
                              << "" << QRect(320, 232, 313, 13);
}

void TestMainWindow::controls_haveDesignedTextsAndBounds()
{
    QFETCH(QString, parent);
    QFETCH(QString, text);
    QFETCH(QRect, bounds);
    StartedProgram started;
    started.start();
    const QWidget* control = started.control<QWidget>(QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(controlText(control), text);
    QCOMPARE(control->pos(), bounds.topLeft());
    if (bounds.width() < 0) {
        QCOMPARE(control->size(), control->sizeHint());
    } else if (qobject_cast<const QCheckBox*>(control)) {
        // Wider only where the platform's font needs the room for the text.
        QCOMPARE(control->height(), bounds.height());
        QCOMPARE(control->width(), std::max(bounds.width(), control->sizeHint().width()));
    } else {
        QCOMPARE(control->size(), bounds.size());
    }
}

void TestMainWindow::lists_haveDesignedColumnsSelectionAndMenus_data()
{
    QTest::addColumn<QString>("groupBox");
    QTest::addColumn<QString>("groupTitle");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("severalRows");
    QTest::addColumn<bool>("wholeRow");
    QTest::addColumn<QString>("popupMenu");

    QTest::newRow("ListView1") << "GroupBox9"
                               << "Previously Imported Files "
                               << QStringList{"Filename", "Date", "Size", "Description"}
                               << QList<int>{100, 120, 70, 150} << false << false << "PopupMenu2";
    QTest::newRow("ListView2") << "GroupBox3"
                               << "Available Data Files "
                               << QStringList{"Filename", "Date", "Size", "Description"}
                               << QList<int>{100, 80, 70, 100} << true << true << "";
    QTest::newRow("ListView3") << "GroupBox4"
                               << "Selected Files " << QStringList{"Filename", "Description"}
                               << QList<int>{100, 150} << true << true << "";
    QTest::newRow("ListView4") << "GroupBox8"
                               << "Selected Data Files to Combine"
                               << QStringList{"Filename", "Description"} << QList<int>{100, 150}
                               << false << true << "";
    QTest::newRow("ListView5") << "GroupBox5"
                               << "Combined files " << QStringList{"Filename", "Date", "Size"}
                               << QList<int>{100, 100, 100} << false << true << "PopupMenu1";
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
    StartedProgram started;
    started.start();
    auto* list = started.control<FileListView>(QString::fromUtf8(QTest::currentDataTag()));
    QCOMPARE(list->parentWidget()->objectName(), groupBox);
    QCOMPARE(controlText(list->parentWidget()), groupTitle);
    QCOMPARE(list->columnCount(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(list->headerItem()->text(i), columns.at(i));
        QCOMPARE(list->header()->sectionSize(i), widths.at(i));
    }
    QCOMPARE(list->selectionMode(), severalRows ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    QCOMPARE(list->allColumnsShowFocus(), wholeRow);
    QCOMPARE(list->popupMenu() ? list->popupMenu()->objectName() : QString(), popupMenu);
    QVERIFY(!list->rootIsDecorated());
    QVERIFY(!list->isSortingEnabled()); // a click on a header sorts nothing
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(list->editTriggers(),
             QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
}

void TestMainWindow::tabOrder_followsDesign_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    const QString tabRow = QStringLiteral("PageControl1TabBar");
    QTest::newRow("Gather") << "tsGather"
                            << QStringList{"eSourceFile", "eNewName", "eDescription", "btnGetFile",
                                           "ListView1",   tabRow,     "eSourceFile"};
    QTest::newRow("Select") << "tsSelect"
                            << QStringList{"ListView2", "ListView3", tabRow, "ListView2"};
    QTest::newRow("Combine") << "tsExport"
                             << QStringList{"ListView5", "eResultFile", "cxReplace", "btnExport",
                                            "ListView4", tabRow,        "ListView5"};
}

void TestMainWindow::tabOrder_followsDesign()
{
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))
        ->setCurrentWidget(started.control<QWidget>(page));
    QWidget* first = started.control<QWidget>(order.first());
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QStringList visited = {order.first()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited += QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

void TestMainWindow::resizing_alignedGroupBoxesFollowPage_placedControlsStay()
{
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    auto* pages = started.control<QTabWidget>(QStringLiteral("PageControl1"));
    const QStringList placed = {"GroupBox1",    "GroupBox2", "btnGetFile", "SpeedButton2",
                                "SpeedButton3", "GroupBox5", "GroupBox6",  "GroupBox7",
                                "btnExport",    "pbExport"};
    QHash<QString, QRect> before;
    for (const QString& name : placed)
        before.insert(name, started.control<QWidget>(name)->geometry());

    started.window().resize(started.window().size() + QSize(100, 80));
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
    }
    QApplication::processEvents();

    auto geometryOf = [&](const char* name) {
        return started.control<QWidget>(QString::fromUtf8(name))->geometry();
    };
    const QSize page = started.control<QWidget>(QStringLiteral("tsGather"))->size();
    QCOMPARE(page, started.control<QWidget>(QStringLiteral("tsExport"))->size());
    QCOMPARE(geometryOf("Panel1"), QRect(0, 0, 225, page.height()));
    QCOMPARE(geometryOf("GroupBox9"), QRect(225, 0, page.width() - 225, page.height()));
    QCOMPARE(geometryOf("GroupBox3"), QRect(0, 0, 361, page.height()));
    QCOMPARE(geometryOf("GroupBox4"), QRect(page.width() - 272, 0, 272, page.height()));
    QCOMPARE(geometryOf("GroupBox8"), QRect(0, 0, 272, page.height()));
    for (const QString& name : placed)
        QCOMPARE(started.control<QWidget>(name)->geometry(), before.value(name));
}

void TestMainWindow::progressBar_hiddenUntilACombine()
{
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
    auto* bar = started.control<QProgressBar>(QStringLiteral("pbExport"));
    QVERIFY(!bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QVERIFY(!started.control<QPushButton>(QStringLiteral("btnGetPath"))->isEnabled());
}

void TestMainWindow::startUp_createsFolders_fillsImportedList_showsExportFolder()
{
    StartedProgram started;
    const QDateTime written(QDate(2024, 3, 5), QTime(14, 7, 9));
    for (const char* name : {"c.dat", "b.dat", "A.dat", "DATA9.DAT", "DATA10.DAT"})
        started.folder.createFile(QStringLiteral("Import/") + QString::fromUtf8(name),
                                  QByteArray(872, 'r'), written);
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\nb.dat=Second\r\n");
    started.start();

    QVERIFY(QFileInfo(started.folder.filePath(QStringLiteral("Export"))).isDir());
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    QCOMPARE(imported->captions(),
             QStringList({"A.dat", "b.dat", "c.dat", "DATA10.DAT", "DATA9.DAT"}));
    const orva::Listings listings(orva::Workspace::atFolder(started.folder.path()));
    const QString dateText = listings.dates().text(written.toSecsSinceEpoch());
    QCOMPARE(rowTexts(imported->row(1)), QStringLiteral("b.dat|%1|872|Second").arg(dateText));
    QCOMPARE(started.window().resultPath(), started.folder.path() + QStringLiteral("/Export/"));
    QCOMPARE(started.control<QLabel>(QStringLiteral("Label2"))->text(),
             started.window().resultPath());
    QCOMPARE(started.window().helpFile(), started.folder.filePath(QStringLiteral("ORVAMAN.HLP")));
    QCOMPARE(started.control<QTabWidget>(QStringLiteral("PageControl1"))->currentIndex(), 0);
    QVERIFY(started.boxes.boxes().empty());
    QVERIFY(!started.window().isVisible()); // shown only when the event loop starts
}

void TestMainWindow::startUp_folderCreationFails_reportsAndShowsNoFolder_data()
{
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("importMade");
    QTest::newRow("file named Import") << "Import" << false << "I/O error 183." << false;
    QTest::newRow("file named Export") << "Export" << false << "I/O error 183." << true;
    QTest::newRow("program folder read-only") << "" << true << "File access denied." << false;
}

void TestMainWindow::startUp_folderCreationFails_reportsAndShowsNoFolder()
{
    QFETCH(QString, inTheWay);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, report);
    QFETCH(bool, importMade);
    if (readOnlyFolder && runningAsRoot())
        QSKIP("the superuser may write into any folder");
    StartedProgram started;
    started.installHelpFile();
    if (!inTheWay.isEmpty())
        started.folder.createFile(inTheWay, "not a folder");
    if (readOnlyFolder)
        QFile::setPermissions(started.folder.path(),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    started.start();
    QFile::setPermissions(started.folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(started.boxes.boxes().size(), size_t(1));
    const BoxRequest& shown = started.boxes.boxes().front();
    QCOMPARE(shown.caption, QStringLiteral("Orvamgr"));
    QCOMPARE(shown.icon, BoxRequest::Icon::Stop);
    QCOMPARE(shown.text, report);
    QCOMPARE(shown.buttons, std::vector<Answer>{Answer::Ok});

    QCOMPARE(QFileInfo(started.folder.filePath(QStringLiteral("Import"))).isDir(), importMade);
    if (inTheWay != u"Export")
        QVERIFY(!QFileInfo::exists(started.folder.filePath(QStringLiteral("Export"))));
    // The result path names no folder, so a combine cannot write anywhere.
    const QString resultPath = started.window().resultPath();
    QCOMPARE(resultPath, QStringLiteral("(no folder)"));
    QVERIFY(!QFileInfo(resultPath).isAbsolute());
    QVERIFY(started.window().helpFile().isEmpty());
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView1"))->rowCount(), 0);
    QCOMPARE(started.control<QTabWidget>(QStringLiteral("PageControl1"))->currentIndex(), 0);

    // The program runs on; help is not available.
    QVERIFY(started.showActive());
    started.control<QAction>(QStringLiteral("Contents1"))->trigger();
    QTest::keyClick(&started.window(), Qt::Key_F1);
    QVERIFY(!started.control<orva::HelpViewer>(QStringLiteral("HelpViewer"))->isVisible());
    QCOMPARE(started.boxes.boxes().size(), size_t(1));
}

void TestMainWindow::selectPage_refillsAvailableList_emptiesSelectedList()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/b.dat"), "b");
    started.start();
    QVERIFY(started.showActive());
    auto* pages = started.control<QTabWidget>(QStringLiteral("PageControl1"));
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    auto* available = started.control<FileListView>(QStringLiteral("ListView2"));
    auto* selected = started.control<FileListView>(QStringLiteral("ListView3"));
    QCOMPARE(available->rowCount(), 0); // empty until its page is first shown

    pages->setCurrentIndex(1);
    QCOMPARE(available->captions(), QStringList{"b.dat"});

    // A file that came meanwhile shows at the next visit; the choice starts afresh.
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    selected->addRow({QStringLiteral("b.dat"), QString()});
    pages->setCurrentIndex(0);
    QCOMPARE(imported->captions(), QStringList{"b.dat"}); // the Gather page relists nothing
    pages->setCurrentIndex(1);
    QCOMPARE(available->captions(), QStringList({"a.dat", "b.dat"}));
    QCOMPARE(selected->rowCount(), 0);
}

void TestMainWindow::combinePage_refillsCombinedList()
{
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    auto* pages = started.control<QTabWidget>(QStringLiteral("PageControl1"));
    auto* combined = started.control<FileListView>(QStringLiteral("ListView5"));
    const QDateTime written(QDate(2023, 11, 30), QTime(8, 0, 4));
    started.folder.createFile(QStringLiteral("Export/R2.DAT"), QByteArray(1744, 'r'), written);
    started.folder.createFile(QStringLiteral("Export/r1.dat"), QByteArray(), written);
    QCOMPARE(combined->rowCount(), 0);
    pages->setCurrentIndex(2);
    const QString dateText = orva::Listings(orva::Workspace::atFolder(started.folder.path()))
                                 .dates()
                                 .text(written.toSecsSinceEpoch());
    QCOMPARE(combined->rowCount(), 2);
    QCOMPARE(rowTexts(combined->row(0)), QStringLiteral("r1.dat|%1|0").arg(dateText));
    QCOMPARE(rowTexts(combined->row(1)), QStringLiteral("R2.DAT|%1|1744").arg(dateText));
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView4"))->rowCount(), 0);
}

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

void TestMainWindow::sourceField_proposesNameAndClearsDescription()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    auto* sourceField = started.control<QLineEdit>(QStringLiteral("eSourceFile"));
    auto* nameField = started.control<QLineEdit>(QStringLiteral("eNewName"));
    auto* description = started.control<QLineEdit>(QStringLiteral("eDescription"));
    nameField->setText(QStringLiteral("typed before"));
    description->setText(QStringLiteral("typed description"));
    sourceField->setFocus();
    QTest::keyClicks(sourceField, source);
    QCOMPARE(nameField->text(), name);
    QCOMPARE(description->text(), QString());
}

void TestMainWindow::browse_setsSource_resetsFieldsAlsoForTheSameFile()
{
    StartedProgram started;
    const QString source = started.folder.createFile(QStringLiteral("source/Jan.dat"), "data");
    started.start();
    auto* browse = started.control<QToolButton>(QStringLiteral("SpeedButton1"));
    auto* nameField = started.control<QLineEdit>(QStringLiteral("eNewName"));
    auto* description = started.control<QLineEdit>(QStringLiteral("eDescription"));

    started.boxes.queueFile(source);
    browse->click();
    QCOMPARE(started.control<QLineEdit>(QStringLiteral("eSourceFile"))->text(), source);
    QCOMPARE(nameField->text(), QStringLiteral("Jan.dat"));

    nameField->setText(QStringLiteral("Other.dat"));
    description->setText(QStringLiteral("January"));
    started.boxes.queueFile(source);
    browse->click();
    QCOMPARE(nameField->text(), QStringLiteral("Jan.dat"));
    QCOMPARE(description->text(), QString());

    // The open dialog lets only an existing file be chosen and starts from the last one.
    const auto& dialogs = started.boxes.dialogs();
    QCOMPARE(dialogs.size(), size_t(2));
    QVERIFY(dialogs[0].fileMustExist);
    QVERIFY(dialogs[0].nameFilters.isEmpty());
    QVERIFY(dialogs[0].defaultSuffix.isEmpty());
    QCOMPARE(dialogs[1].startFileName, source);
    QVERIFY(started.boxes.allAnswersUsed());
}

void TestMainWindow::browse_cancelled_changesNothing()
{
    StartedProgram started;
    started.start();
    auto* sourceField = started.control<QLineEdit>(QStringLiteral("eSourceFile"));
    auto* description = started.control<QLineEdit>(QStringLiteral("eDescription"));
    sourceField->setText(QStringLiteral("/data/Jan.dat"));
    description->setText(QStringLiteral("January"));
    started.boxes.queueFile(std::nullopt);
    started.control<QToolButton>(QStringLiteral("SpeedButton1"))->click();
    QCOMPARE(sourceField->text(), QStringLiteral("/data/Jan.dat"));
    QCOMPARE(started.control<QLineEdit>(QStringLiteral("eNewName"))->text(),
             QStringLiteral("Jan.dat"));
    QCOMPARE(description->text(), QStringLiteral("January"));
}

void TestMainWindow::menus_haveDesignedEntries_data()
{
    QTest::addColumn<QStringList>("entries");  // object names; separators included
    QTest::addColumn<QStringList>("captions"); // "-" for a separator
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("File1") << QStringList{"Exit1"} << QStringList{"E&xit"} << QStringList{};
    QTest::newRow("Help1") << QStringList{"Contents1", "N2", "About1"}
                           << QStringList{"&Contents", "-", "&About"} << QStringList{};
    QTest::newRow("PopupMenu2") << QStringList{"MenuItem1",        "MenuItem2", "Rename1",
                                               "EditDescription1", "MenuItem3", "N1",
                                               "Cancel1"}
                                << QStringList{"&Save As...",    "&Delete",
                                               "&Rename",        "&Edit Description",
                                               "&View Contents", "-",
                                               "&Cancel"}
                                << QStringList{"MenuItem3"};
    QTest::newRow("PopupMenu1") << QStringList{"SaveAs1", "Delete1", "Rename2", "Viewer1"}
                                << QStringList{"&Save As...", "&Delete", "&Rename",
                                               "&View Contents"}
                                << QStringList{"Viewer1"};
}

void TestMainWindow::menus_haveDesignedEntries()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, disabled);
    StartedProgram started;
    started.start();
    const QMenu* menu = started.control<QMenu>(QString::fromUtf8(QTest::currentDataTag()));
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), entries.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions.at(i)->objectName(), entries.at(i));
        QCOMPARE(actions.at(i)->isSeparator() ? QStringLiteral("-") : actions.at(i)->text(),
                 captions.at(i));
        QCOMPARE(actions.at(i)->isEnabled(), !disabled.contains(entries.at(i)));
        QVERIFY(actions.at(i)->shortcut().isEmpty());
    }
    const QStringList menuBar = {"&File", "&Help"};
    const QList<QAction*> titles =
        started.control<QMenuBar>(QStringLiteral("MainMenu1"))->actions();
    QCOMPARE(titles.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(titles.at(i)->text(), menuBar.at(i));
}

void TestMainWindow::popupMenu_opensOnListWithAndWithoutSelectedRow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("rowSelected");
    QTest::newRow("imported, no row") << "tsGather"
                                      << "ListView1"
                                      << "PopupMenu2" << false;
    QTest::newRow("imported, a row") << "tsGather"
                                     << "ListView1"
                                     << "PopupMenu2" << true;
    QTest::newRow("combined, no row") << "tsExport"
                                      << "ListView5"
                                      << "PopupMenu1" << false;
    QTest::newRow("combined, a row") << "tsExport"
                                     << "ListView5"
                                     << "PopupMenu1" << true;
}

void TestMainWindow::popupMenu_opensOnListWithAndWithoutSelectedRow()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, menu);
    QFETCH(bool, rowSelected);
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    started.folder.createFile(QStringLiteral("Export/r.dat"), "r");
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))
        ->setCurrentWidget(started.control<QWidget>(page));
    auto* view = started.control<FileListView>(list);
    QCOMPARE(view->rowCount(), 1);
    view->row(0)->setSelected(rowSelected);

    requestPopup(view, QContextMenuEvent::Mouse);
    auto* popup = started.control<QMenu>(menu);
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(view->row(0)->isSelected(), rowSelected);
    QVERIFY(started.boxes.boxes().empty());
}

void TestMainWindow::popupMenu_keyboard_opensBelowSelectedRowElseAtTopLeft()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Export/a.dat"), "a");
    started.folder.createFile(QStringLiteral("Export/b.dat"), "b");
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
    auto* combined = started.control<FileListView>(QStringLiteral("ListView5"));
    auto* popup = started.control<QMenu>(QStringLiteral("PopupMenu1"));

    requestPopup(combined, QContextMenuEvent::Keyboard);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), combined->mapToGlobal(QPoint(0, 0)));
    popup->close();

    combined->row(1)->setSelected(true);
    requestPopup(combined, QContextMenuEvent::Keyboard);
    QTRY_VERIFY(popup->isVisible());
    const QRect row = combined->visualItemRect(combined->row(1));
    QCOMPARE(popup->pos(), combined->viewport()->mapToGlobal(row.bottomLeft()));
    popup->close();
}

void TestMainWindow::rename_opensEditorOnSelectedRowOfMenusList_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::newRow("imported list") << "tsGather"
                                   << "ListView1"
                                   << "Rename1";
    QTest::newRow("combined list") << "tsExport"
                                   << "ListView5"
                                   << "Rename2";
}

void TestMainWindow::rename_opensEditorOnSelectedRowOfMenusList()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, entry);
    StartedProgram started;
    for (const char* name : {"Import/a.dat", "Import/b.dat", "Export/a.dat", "Export/b.dat"})
        started.folder.createFile(QString::fromUtf8(name), "x");
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))
        ->setCurrentWidget(started.control<QWidget>(page));
    auto* view = started.control<FileListView>(list);
    view->row(1)->setSelected(true);

    requestPopup(view, QContextMenuEvent::Mouse);
    QMenu* popup = view->popupMenu();
    QTRY_VERIFY(popup->isVisible());
    popup->close();
    started.control<QAction>(entry)->trigger();

    QVERIFY(view->isEditingCaption());
    QLineEdit* editor = openEditor(view);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("b.dat"));
    QTRY_COMPARE(QApplication::focusWidget(), editor);
}

void TestMainWindow::rename_withoutSelectedRow_doesNothing()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    started.start();
    QVERIFY(started.showActive());
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    requestPopup(imported, QContextMenuEvent::Mouse);
    imported->popupMenu()->close();
    started.control<QAction>(QStringLiteral("Rename1"))->trigger();
    QVERIFY(!imported->isEditingCaption());
    QVERIFY(!openEditor(imported));
}

void TestMainWindow::cancelEntry_closesMenuAndChangesNothing()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    started.start();
    QVERIFY(started.showActive());
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    imported->row(0)->setSelected(true);
    requestPopup(imported, QContextMenuEvent::Mouse);
    auto* popup = started.control<QMenu>(QStringLiteral("PopupMenu2"));
    QTRY_VERIFY(popup->isVisible());
    auto* cancel = started.control<QAction>(QStringLiteral("Cancel1"));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(cancel).center());
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(imported->captions(), QStringList{"a.dat"});
    QVERIFY(!imported->isEditingCaption());
    QVERIFY(QFile::exists(started.folder.filePath(QStringLiteral("Import/a.dat"))));
    QVERIFY(started.boxes.boxes().empty());
}

void TestMainWindow::inPlaceEdit_escape_leavesNameFileAndStoreUnchanged_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("folder");
    QTest::newRow("imported list") << "tsGather"
                                   << "ListView1"
                                   << "Import";
    QTest::newRow("combined list") << "tsExport"
                                   << "ListView5"
                                   << "Export";
}

void TestMainWindow::inPlaceEdit_escape_leavesNameFileAndStoreUnchanged()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, folder);
    StartedProgram started;
    for (const char* name : {"a.dat", "m.dat", "z.dat"})
        started.folder.createFile(folder + u'/' + QString::fromUtf8(name), name);
    const QByteArray store = "[Imported]\r\nm.dat=Middle\r\n";
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), store);
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))
        ->setCurrentWidget(started.control<QWidget>(page));
    auto* view = started.control<FileListView>(list);
    view->setFocus();
    view->setCurrentItem(view->row(1));
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit* editor = openEditor(view);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("zz-renamed.dat"));
    QTest::keyClick(editor, Qt::Key_Escape);

    QVERIFY(!view->isEditingCaption());
    QCOMPARE(view->captions(), QStringList({"a.dat", "m.dat", "z.dat"}));
    QVERIFY(QFile::exists(started.folder.filePath(folder + QStringLiteral("/m.dat"))));
    QVERIFY(!QFile::exists(started.folder.filePath(folder + QStringLiteral("/zz-renamed.dat"))));
    QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("ORVAMGR.INI"))), store);
    QVERIFY(started.boxes.boxes().empty());
}

void TestMainWindow::inPlaceEdit_onAvailableList_keepsListOrder()
{
    StartedProgram started;
    for (const char* name : {"b.dat", "c.dat", "d.dat"})
        started.folder.createFile(QStringLiteral("Import/") + QString::fromUtf8(name), name);
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    auto* available = started.control<FileListView>(QStringLiteral("ListView2"));
    available->setFocus();
    available->setCurrentItem(available->row(2));
    QTest::keyClick(available, Qt::Key_F2);
    QLineEdit* editor = openEditor(available);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("a.dat"));
    QTest::keyClick(editor, Qt::Key_Return);

    // Only the caption shown changes; no file is renamed.
    QTRY_COMPARE(available->captions(), QStringList({"a.dat", "b.dat", "c.dat"}));
    QCOMPARE(available->currentItem()->text(0), QStringLiteral("a.dat"));
    QVERIFY(QFile::exists(started.folder.filePath(QStringLiteral("Import/d.dat"))));
}

void TestMainWindow::f1_opensTopicOfFocusedControl_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("topic");
    for (const char* name : {"eSourceFile", "eNewName", "eDescription", "btnGetFile", "ListView1"})
        QTest::newRow(name) << "tsGather" << 1;
    for (const char* name : {"ListView2", "ListView3"})
        QTest::newRow(name) << "tsSelect" << 2;
    for (const char* name : {"ListView4", "ListView5", "eResultFile", "cxReplace", "btnExport"})
        QTest::newRow(name) << "tsExport" << 3;
}

void TestMainWindow::f1_opensTopicOfFocusedControl()
{
    QFETCH(QString, page);
    QFETCH(int, topic);
    StartedProgram started;
    started.installHelpFile();
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))
        ->setCurrentWidget(started.control<QWidget>(page));
    QWidget* control = started.control<QWidget>(QString::fromUtf8(QTest::currentDataTag()));
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_F1);
    auto* help = started.control<orva::HelpViewer>(QStringLiteral("HelpViewer"));
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentTopic(), topic);
}

void TestMainWindow::f1_onTabRow_opensTopic1OnEveryPage()
{
    StartedProgram started;
    started.installHelpFile();
    started.start();
    QVERIFY(started.showActive());
    auto* pages = started.control<QTabWidget>(QStringLiteral("PageControl1"));
    auto* help = started.control<orva::HelpViewer>(QStringLiteral("HelpViewer"));
    for (int page = 0; page < 3; ++page) {
        pages->setCurrentIndex(page);
        QApplication::setActiveWindow(&started.window());
        pages->tabBar()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pages->tabBar());
        help->hide();
        QTest::keyClick(pages->tabBar(), Qt::Key_F1);
        QVERIFY(help->isVisible());
        QCOMPARE(help->currentTopic(), 1);
    }
}

void TestMainWindow::f1_inMenus_opensTopicOfMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("topic");
    QTest::newRow("imported list's popup") << "PopupMenu2" << 1;
    QTest::newRow("combined list's popup") << "PopupMenu1" << 1;
    QTest::newRow("File menu") << "File1" << 0;
    QTest::newRow("Help menu") << "Help1" << 0;
}

void TestMainWindow::f1_inMenus_opensTopicOfMenu()
{
    QFETCH(QString, menu);
    QFETCH(int, topic);
    StartedProgram started;
    started.installHelpFile();
    started.start();
    QVERIFY(started.showActive());
    auto* opened = started.control<QMenu>(menu);
    opened->popup(started.window().mapToGlobal(QPoint(40, 40)));
    QTRY_VERIFY(opened->isVisible());
    opened->setActiveAction(opened->actions().constFirst());
    QTest::keyClick(opened, Qt::Key_F1);
    QTRY_VERIFY(!opened->isVisible());
    auto* help = started.control<orva::HelpViewer>(QStringLiteral("HelpViewer"));
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentTopic(), topic);
}

void TestMainWindow::helpContents_opensTopic0()
{
    StartedProgram started;
    started.installHelpFile();
    started.start();
    QVERIFY(started.showActive());
    started.control<QAction>(QStringLiteral("Contents1"))->trigger();
    auto* help = started.control<orva::HelpViewer>(QStringLiteral("HelpViewer"));
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentTopic(), 0);
    QCOMPARE(help->helpFile(), started.folder.filePath(QStringLiteral("ORVAMAN.HLP")));
}

void TestMainWindow::helpWindow_closesWithTheProgram()
{
    StartedProgram started;
    started.installHelpFile();
    started.start();
    QVERIFY(started.showActive());
    started.control<QAction>(QStringLiteral("Contents1"))->trigger();
    auto* help = started.control<orva::HelpViewer>(QStringLiteral("HelpViewer"));
    QVERIFY(help->isVisible());
    started.window().close();
    QVERIFY(!help->isVisible());
}

void TestMainWindow::hints_onlySpeedButtonsShowOne_afterDelay_forAWhile_data()
{
    QTest::addColumn<QString>("hint");
    QTest::newRow("SpeedButton2") << "Select file(s)";
    QTest::newRow("SpeedButton3") << "Deselect file(s)";
}

void TestMainWindow::hints_onlySpeedButtonsShowOne_afterDelay_forAWhile()
{
    QFETCH(QString, hint);
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    for (const QWidget* widget : started.window().findChildren<QWidget*>())
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));

    auto* button = started.control<QToolButton>(QString::fromUtf8(QTest::currentDataTag()));
    QElapsedTimer clock;
    clock.start();
    QEnterEvent enter(QPointF(5, 5), button->mapTo(&started.window(), QPointF(5, 5)),
                      button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button, &enter);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    const qint64 shownAt = clock.elapsed();
    QVERIFY2(shownAt >= 500, qPrintable(QString::number(shownAt)));
    QCOMPARE(QToolTip::text(), hint);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    // Polling sees each change up to a poll interval late.
    QVERIFY2(clock.elapsed() - shownAt >= 2400, qPrintable(QString::number(clock.elapsed())));
}

void TestMainWindow::hints_pointerLeavesEarly_noHint()
{
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    auto* button = started.control<QToolButton>(QStringLiteral("SpeedButton2"));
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
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    started.control<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(2);
    auto* sheet = started.control<QWidget>(QStringLiteral("tsExport"));
    {
        orva::BusySheet busy(sheet);
        QCOMPARE(sheet->cursor().shape(), Qt::WaitCursor);
        for (const QWidget* control : sheet->findChildren<QWidget*>())
            QVERIFY2(control->cursor().shape() != Qt::WaitCursor,
                     qPrintable(control->objectName()));
        for (const char* other : {"tsGather", "tsSelect", "PageControl1"})
            QVERIFY(started.control<QWidget>(QString::fromUtf8(other))->cursor().shape() !=
                    Qt::WaitCursor);
        busy.finish();
        QCOMPARE(sheet->cursor().shape(), Qt::ArrowCursor);
    }
    {
        // An operation that ends in an exception leaves no busy cursor behind.
        orva::BusySheet busy(sheet);
    }
    QCOMPARE(sheet->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindow::aboutBox_showsSameValuesEachTime_EscapeDoesNotClose()
{
    StartedProgram started;
    const QDateTime built(QDate(2024, 6, 1), QTime(12, 30, 44));
    started.folder.createFile(QStringLiteral("orvamgr"), "program", built);
    started.start();
    QVERIFY(started.showActive());
    const QString expectedDate = orva::Listings(orva::Workspace::atFolder(started.folder.path()))
                                     .dates()
                                     .text(built.toSecsSinceEpoch());

    QStringList shown[2];
    for (QStringList& values : shown) {
        bool stayedOnEscape = false;
        const auto answerer = whenModalShown([&](QWidget* box) {
            QTest::keyClick(box, Qt::Key_Escape);
            stayedOnEscape = box->isVisible();
            values << box->windowTitle();
            for (const char* label : {"Label6", "Copyright", "BuildDate", "Label5", "Version"})
                values << box->findChild<QLabel*>(QString::fromUtf8(label))->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        started.control<QAction>(QStringLiteral("About1"))->trigger();
        QVERIFY(stayedOnEscape);
        QVERIFY(!started.program->aboutBox().isVisible());
    }
    QCOMPARE(shown[0], shown[1]);
    QCOMPARE(shown[0], QStringList({"About ORVA File Manager", "1.0.1.55",
                                    QString::fromUtf8(orva::version::legalCopyright), expectedDate,
                                    started.folder.path(), "Version: "}));
}

void TestMainWindow::exit_closesWindow()
{
    StartedProgram started;
    started.start();
    QVERIFY(started.showActive());
    started.control<QAction>(QStringLiteral("Exit1"))->trigger();
    QVERIFY(!started.window().isVisible());
    QVERIFY(started.boxes.boxes().empty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
