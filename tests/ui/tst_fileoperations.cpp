// The window's commands end to end: the real window on a temporary workspace, driven through its
// controls' names with the mouse and the keyboard, every box and file dialog answered by a script.

#include "UiTestSupport.h"
#include "common/FolderState.h"
#include "components/QuorinCopyFile.h"
#include "core/Combine.h"
#include "core/Listing.h"
#include "core/Messages.h"
#include "ui/DescriptDlg.h"
#include "ui/FileListView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <cerrno>

using orva::Answer;
using orva::BoxRequest;
using orva::FileListView;

Q_DECLARE_METATYPE(orva::Answer)
Q_DECLARE_METATYPE(BoxRequest::Icon)

namespace {

QByteArray records(char fill, int count)
{
    return QByteArray(static_cast<int>(orva::recordSize) * count, fill);
}

// Highlights rows with the mouse: a click on the first, Ctrl and a click on each further one.
void highlightRows(FileListView* list, const QList<int>& positions)
{
    list->setFocus();
    list->clearSelection();
    Qt::KeyboardModifiers modifiers;
    for (const int position : positions) {
        const QRect row = list->visualItemRect(list->row(position));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, row.center());
        modifiers = Qt::ControlModifier;
    }
}

// Edits a row's caption in place (F2), typing `text` and ending the edit with `key`.
bool editCaption(FileListView* list, int position, const QString& text, Qt::Key key)
{
    highlightRows(list, {position});
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* editor = openEditor(list);
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, key);
    // Enter commits once the pending events are processed.
    return QTest::qWaitFor([list] { return !list->isEditingCaption(); });
}

// Opens the list's popup menu with a right click and chooses an entry with the mouse.
bool chooseFromPopup(StartedProgram& started, FileListView* list, const QString& entry)
{
    requestPopup(list, QContextMenuEvent::Mouse);
    QMenu* popup = list->popupMenu();
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return false;
    auto* action = started.control<QAction>(entry);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
    return !popup->isVisible();
}

// The names in a folder, hidden ones included, in code order.
QStringList namesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end());
    return names;
}

QStringList storeLines(const StartedProgram& started)
{
    const QByteArray store =
        TestFolder::contents(started.folder.filePath(QStringLiteral("ORVAMGR.INI")));
    return QString::fromUtf8(store).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The description the listing finds for an imported file; null when the file is not listed.
QString describedAs(const StartedProgram& started, const QString& name)
{
    const orva::Listings listings(orva::Workspace::atFolder(started.folder.path()));
    for (const orva::FileRow& row : listings.imported()) {
        if (row.name == name)
            return row.description;
    }
    return QString();
}

QString dateText(const StartedProgram& started, const QDateTime& when)
{
    return orva::Listings(orva::Workspace::atFolder(started.folder.path()))
        .dates()
        .text(when.toSecsSinceEpoch());
}

// The Select page with the files at these positions of the available list moved across, then
// the Combine page.
void chooseAndShowCombinePage(StartedProgram& started, const QList<int>& positions)
{
    started.showPage(QStringLiteral("tsSelect"));
    highlightRows(started.control<FileListView>(QStringLiteral("ListView2")), positions);
    QTest::mouseClick(started.control<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    started.showPage(QStringLiteral("tsExport"));
}

// Types the result name and presses "Combine Selected Files".
void combine(StartedProgram& started, const QString& resultName)
{
    auto* resultField = started.control<QLineEdit>(QStringLiteral("eResultFile"));
    resultField->setFocus();
    resultField->selectAll();
    QTest::keyClicks(resultField, resultName);
    QTest::mouseClick(started.control<QPushButton>(QStringLiteral("btnExport")), Qt::LeftButton);
}

// What the Combine page shows of a run: idle or busy.
struct CombinePage {
    bool busyCursor = false;
    bool buttonEnabled = false;
    bool barVisible = false;
    int barValue = -1;
    int barMaximum = -1;
    QStringList combined;

    static CombinePage of(StartedProgram& started)
    {
        const auto* bar = started.control<QProgressBar>(QStringLiteral("pbExport"));
        return {started.control<QWidget>(QStringLiteral("tsExport"))->cursor().shape() ==
                    Qt::WaitCursor,
                started.control<QPushButton>(QStringLiteral("btnExport"))->isEnabled(),
                bar->isVisible(),
                bar->value(),
                bar->maximum(),
                started.control<FileListView>(QStringLiteral("ListView5"))->captions()};
    }
};

// Sets a working folder for the time of a test.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_previous;
};

} // namespace

class TestFileOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void typicalRun_browseDescribeImportSelectCombineSaveAs();

    void import_heldName_asksInUpperCase_onlyYesReplaces_data();
    void import_heldName_asksInUpperCase_onlyYesReplaces();
    void import_refusedOrFailed_showsErrorBox_keepsFields_changesNothing_data();
    void import_refusedOrFailed_showsErrorBox_keepsFields_changesNothing();
    void import_descriptionNotWritten_reportsStoreError_keepsFields();

    void select_movesEveryHighlightedRow_inNameOrder_keepsOtherHighlights();
    void deselect_vanishedFileStaysHighlighted_othersReturnWithFreshSize();
    void choice_BChosenBeforeA_combinesAFirst();
    void choice_editedCaptions_carryOnToCombineList_renameNoFile();
    void combinePage_beforeAnyChoice_hasEmptyCombineList_combinesEmptyResult();

    void combine_existingResult_question_data();
    void combine_existingResult_question();
    void combine_fails_reportsAfterPageIsIdle_leavesNoResult_data();
    void combine_fails_reportsAfterPageIsIdle_leavesNoResult();
    void combine_twiceWithTwoNames_givesTwoEqualResults();
    void combine_afterFailedStartUp_reportsAndWritesNothingAnywhere();

    void rename_inPlaceWithEnter_data();
    void rename_inPlaceWithEnter();
    void rename_descriptionNotMoved_rowTakesNewName_reportsStoreError();

    void delete_onlyYesDeletes_andReloadsList_data();
    void delete_onlyYesDeletes_andReloadsList();
    void delete_fileGoneMeanwhile_showsErrorBox_listUnchanged();

    void saveAs_copiesWithBusyCursorOnListsPage_data();
    void saveAs_copiesWithBusyCursorOnListsPage();

    void editDescription_okWritesRowAndStore_cancelChangesNothing_data();
    void editDescription_okWritesRowAndStore_cancelChangesNothing();
    void editDescription_storeNotWritten_reportsAndRowKeepsOld();

    void popupCommands_withoutSelectedRow_doNothing_data();
    void popupCommands_withoutSelectedRow_doNothing();
};

void TestFileOperations::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    quietOffscreenWarnings();
    qRegisterMetaType<orva::Answer>();
}

void TestFileOperations::cleanup()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void TestFileOperations::typicalRun_browseDescribeImportSelectCombineSaveAs()
{
    StartedProgram started;
    const QDateTime written(QDate(2024, 1, 31), QTime(18, 0, 2));
    const QString jan =
        started.folder.createFile(QStringLiteral("source/Jan.dat"), records('J', 2), written);
    const QString feb = started.folder.createFile(QStringLiteral("source/Feb.dat"),
                                                  records('F', 1) + QByteArray(128, 'f'), written);
    started.start();
    QVERIFY(started.showActive());
    auto* sourceField = started.control<QLineEdit>(QStringLiteral("eSourceFile"));
    auto* nameField = started.control<QLineEdit>(QStringLiteral("eNewName"));
    auto* descriptionField = started.control<QLineEdit>(QStringLiteral("eDescription"));
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));

    // Step 1, twice: browse for the file, describe it, import it.
    const struct {
        QString source, name, description;
    } gathered[] = {{jan, QStringLiteral("Jan.dat"), QStringLiteral("January")},
                    {feb, QStringLiteral("Feb.dat"), QStringLiteral("February")}};
    for (const auto& file : gathered) {
        started.boxes.queueFile(file.source);
        QTest::mouseClick(started.control<QToolButton>(QStringLiteral("SpeedButton1")),
                          Qt::LeftButton);
        QCOMPARE(sourceField->text(), file.source);
        QCOMPARE(nameField->text(), file.name);
        descriptionField->setFocus();
        QTest::keyClicks(descriptionField, file.description);
        QTest::mouseClick(started.control<QPushButton>(QStringLiteral("btnGetFile")),
                          Qt::LeftButton);
        QCOMPARE(
            TestFolder::contents(started.folder.filePath(QStringLiteral("Import/") + file.name)),
            TestFolder::contents(file.source));
        QCOMPARE(sourceField->text(), QString());
        QCOMPARE(nameField->text(), QString());
        QCOMPARE(descriptionField->text(), QString());
        QCOMPARE(describedAs(started, file.name), file.description);
    }
    const QString date = dateText(started, written);
    QCOMPARE(imported->rowCount(), 2);
    QCOMPARE(rowTexts(imported->row(0)), QStringLiteral("Feb.dat|%1|1000|February").arg(date));
    QCOMPARE(rowTexts(imported->row(1)), QStringLiteral("Jan.dat|%1|1744|January").arg(date));

    // Step 2: both rows across.
    started.showPage(QStringLiteral("tsSelect"));
    auto* available = started.control<FileListView>(QStringLiteral("ListView2"));
    auto* selected = started.control<FileListView>(QStringLiteral("ListView3"));
    QCOMPARE(available->captions(), QStringList({"Feb.dat", "Jan.dat"}));
    highlightRows(available, {0, 1});
    QTest::mouseClick(started.control<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QCOMPARE(available->rowCount(), 0);
    QCOMPARE(selected->rowCount(), 2);
    QCOMPARE(rowTexts(selected->row(0)), QStringLiteral("Feb.dat|February"));
    QCOMPARE(rowTexts(selected->row(1)), QStringLiteral("Jan.dat|January"));

    // Step 3: combine into Q1.DAT.
    started.showPage(QStringLiteral("tsExport"));
    auto* combineList = started.control<FileListView>(QStringLiteral("ListView4"));
    QCOMPARE(combineList->rowCount(), 2);
    QCOMPARE(rowTexts(combineList->row(0)), QStringLiteral("Feb.dat|February"));
    QCOMPARE(rowTexts(combineList->row(1)), QStringLiteral("Jan.dat|January"));
    CombinePage whileMessageShows;
    started.boxes.whenShown = [&](const BoxRequest&) {
        whileMessageShows = CombinePage::of(started);
    };
    combine(started, QStringLiteral("Q1.DAT"));
    started.boxes.whenShown = nullptr;

    QCOMPARE(started.boxes.texts(), QStringList{"Operation Complete!"});
    const BoxRequest& message = started.boxes.boxes().front();
    QCOMPARE(message.caption, QStringLiteral("Orvamgr"));
    QCOMPARE(message.icon, BoxRequest::Icon::None);
    QCOMPARE(message.buttons, std::vector<Answer>{Answer::Ok});
    // The bar stepped once per input and was hidden before the message; the page still busy.
    QVERIFY(whileMessageShows.busyCursor);
    QVERIFY(!whileMessageShows.buttonEnabled);
    QVERIFY(!whileMessageShows.barVisible);
    QCOMPARE(whileMessageShows.barMaximum, 2);
    QCOMPARE(whileMessageShows.barValue, 2);

    const QString result = started.folder.filePath(QStringLiteral("Export/Q1.DAT"));
    QCOMPARE(TestFolder::contents(result), records('F', 1) + records('J', 2));
    QCOMPARE(QFileInfo(result).size(), 2616);
    const CombinePage idle = CombinePage::of(started);
    QVERIFY(!idle.busyCursor);
    QVERIFY(idle.buttonEnabled);
    QVERIFY(!idle.barVisible);
    QCOMPARE(idle.combined, QStringList{"Q1.DAT"});
    QCOMPARE(started.control<QLineEdit>(QStringLiteral("eResultFile"))->text(), QString());
    auto* combined = started.control<FileListView>(QStringLiteral("ListView5"));
    QCOMPARE(combined->row(0)->text(2), QStringLiteral("2616"));

    // Save the result elsewhere from the combined list's popup menu.
    const QString saved =
        started.folder.createDir(QStringLiteral("saved")) + QStringLiteral("/Q1 copy.TXT");
    highlightRows(combined, {0});
    started.boxes.queueFile(saved);
    QVERIFY(chooseFromPopup(started, combined, QStringLiteral("SaveAs1")));
    QCOMPARE(TestFolder::contents(saved), TestFolder::contents(result));
    QCOMPARE(started.boxes.dialogs().back().kind, orva::FileDialogRequest::Kind::Save);
    QCOMPARE(started.boxes.dialogs().back().startFileName, QStringLiteral("Q1.DAT"));

    QCOMPARE(started.boxes.texts(), QStringList{"Operation Complete!"});
    QVERIFY(started.boxes.unscripted().isEmpty());
    QVERIFY(started.boxes.allAnswersUsed());
}

void TestFileOperations::import_heldName_asksInUpperCase_onlyYesReplaces_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Yes replaces the held file and its description") << Answer::Yes;
    QTest::newRow("No changes nothing and keeps the fields") << Answer::No;
}

void TestFileOperations::import_heldName_asksInUpperCase_onlyYesReplaces()
{
    QFETCH(Answer, answer);
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/jän.dat"), records('o', 1));
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\njän.dat=Old\r\n");
    const QString source =
        started.folder.createFile(QStringLiteral("source/Jän.dat"), records('n', 2));
    started.start();
    QVERIFY(started.showActive());
    started.boxes.queueFile(source);
    started.control<QToolButton>(QStringLiteral("SpeedButton1"))->click();
    auto* descriptionField = started.control<QLineEdit>(QStringLiteral("eDescription"));
    descriptionField->setFocus();
    QTest::keyClicks(descriptionField, QStringLiteral("New"));
    const auto before = folderState(started.folder.path());

    started.boxes.queueAnswer(answer);
    QTest::mouseClick(started.control<QPushButton>(QStringLiteral("btnGetFile")), Qt::LeftButton);

    QCOMPARE(started.boxes.boxes().size(), size_t(1));
    const BoxRequest& question = started.boxes.boxes().front();
    QCOMPARE(question.text,
             QStringLiteral("The file JäN.DAT already exists. Replace existing file?"));
    QCOMPARE(question.caption, QStringLiteral("Confirm"));
    QCOMPARE(question.icon, BoxRequest::Icon::Question);
    QCOMPARE(question.buttons, std::vector<Answer>({Answer::Yes, Answer::No}));
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    QCOMPARE(imported->captions(), QStringList{"jän.dat"});
    const QStringList fields = {started.control<QLineEdit>(QStringLiteral("eSourceFile"))->text(),
                                started.control<QLineEdit>(QStringLiteral("eNewName"))->text(),
                                descriptionField->text()};
    if (answer == Answer::Yes) {
        QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("Import/jän.dat"))),
                 records('n', 2));
        QCOMPARE(describedAs(started, QStringLiteral("jän.dat")), QStringLiteral("New"));
        QCOMPARE(imported->row(0)->text(3), QStringLiteral("New"));
        QCOMPARE(fields, QStringList({"", "", ""}));
    } else {
        QCOMPARE(folderState(started.folder.path()), before);
        QCOMPARE(imported->row(0)->text(3), QStringLiteral("Old"));
        QCOMPARE(fields, QStringList({source, "Jän.dat", "New"}));
    }
}

void TestFileOperations::import_refusedOrFailed_showsErrorBox_keepsFields_changesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << "" << true << "Sorry! No source file specified.";
    QTest::newRow("name with a folder")
        << "sub/Jan.dat" << true
        << orva::messages::notAPlainFileName(QStringLiteral("sub/Jan.dat"));
    QTest::newRow("name is a dot")
        << "." << true << orva::messages::notAPlainFileName(QStringLiteral("."));
    QTest::newRow("missing source")
        << "Jan.dat" << false
        << orva::messages::importFailed(orva::messages::systemErrorText(ENOENT));
}

void TestFileOperations::import_refusedOrFailed_showsErrorBox_keepsFields_changesNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, sourceExists);
    QFETCH(QString, message);
    StartedProgram started;
    const QString source = started.folder.filePath(QStringLiteral("source/Jan.dat"));
    if (sourceExists)
        started.folder.createFile(QStringLiteral("source/Jan.dat"), records('n', 1));
    started.start();
    QVERIFY(started.showActive());
    // A file that comes after the list was filled: it shows only if the list is filled anew.
    started.folder.createFile(QStringLiteral("Import/late.dat"), records('l', 1));
    auto* sourceField = started.control<QLineEdit>(QStringLiteral("eSourceFile"));
    auto* nameField = started.control<QLineEdit>(QStringLiteral("eNewName"));
    auto* descriptionField = started.control<QLineEdit>(QStringLiteral("eDescription"));
    sourceField->setText(source);
    nameField->setText(name);
    descriptionField->setText(QStringLiteral("January"));
    const auto before = folderState(started.folder.path());

    QTest::mouseClick(started.control<QPushButton>(QStringLiteral("btnGetFile")), Qt::LeftButton);

    QCOMPARE(started.boxes.texts(), QStringList{message});
    const BoxRequest& box = started.boxes.boxes().front();
    QCOMPARE(box.caption, QStringLiteral("Error"));
    QCOMPARE(box.icon, BoxRequest::Icon::Error);
    QCOMPARE(box.buttons, std::vector<Answer>{Answer::Ok});
    QCOMPARE(folderState(started.folder.path()), before);
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView1"))->rowCount(), 0);
    QCOMPARE(sourceField->text(), source);
    QCOMPARE(nameField->text(), name);
    QCOMPARE(descriptionField->text(), QStringLiteral("January"));
    QCOMPARE(started.control<QWidget>(QStringLiteral("tsGather"))->cursor().shape(),
             Qt::ArrowCursor);
}

void TestFileOperations::import_descriptionNotWritten_reportsStoreError_keepsFields()
{
    StartedProgram started;
    const QString store =
        started.folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\n");
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString source =
        started.folder.createFile(QStringLiteral("source/Jan.dat"), records('n', 1));
    started.start();
    QVERIFY(started.showActive());
    started.boxes.queueFile(source);
    started.control<QToolButton>(QStringLiteral("SpeedButton1"))->click();
    started.control<QLineEdit>(QStringLiteral("eDescription"))->setText(QStringLiteral("January"));
    QTest::mouseClick(started.control<QPushButton>(QStringLiteral("btnGetFile")), Qt::LeftButton);

    QCOMPARE(started.boxes.texts(),
             QStringList{QStringLiteral("Unable to write to %1.").arg(store)});
    QCOMPARE(started.boxes.boxes().front().icon, BoxRequest::Icon::Stop);
    // The copy is made; the steps after the failed write do not run.
    QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("Import/Jan.dat"))),
             records('n', 1));
    QCOMPARE(TestFolder::contents(store), QByteArray("[Imported]\r\n"));
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView1"))->rowCount(), 0);
    QCOMPARE(started.control<QLineEdit>(QStringLiteral("eNewName"))->text(),
             QStringLiteral("Jan.dat"));
    QCOMPARE(started.control<QLineEdit>(QStringLiteral("eDescription"))->text(),
             QStringLiteral("January"));
    QCOMPARE(started.control<QWidget>(QStringLiteral("tsGather"))->cursor().shape(),
             Qt::ArrowCursor);
}

void TestFileOperations::select_movesEveryHighlightedRow_inNameOrder_keepsOtherHighlights()
{
    StartedProgram started;
    QByteArray store = "[Imported]\r\n";
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        started.folder.createFile(QStringLiteral("Import/%1.dat").arg(QLatin1String(name)),
                                  records('r', 1));
        store += QByteArray(name) + ".dat=File " + QByteArray(name).toUpper() + "\r\n";
    }
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), store);
    started.start();
    QVERIFY(started.showActive());
    const auto importBefore = folderState(started.folder.filePath(QStringLiteral("Import")));
    started.showPage(QStringLiteral("tsSelect"));
    auto* available = started.control<FileListView>(QStringLiteral("ListView2"));
    auto* selected = started.control<FileListView>(QStringLiteral("ListView3"));
    auto* select = started.control<QToolButton>(QStringLiteral("SpeedButton2"));
    auto* deselect = started.control<QToolButton>(QStringLiteral("SpeedButton3"));

    // Nothing highlighted, or nothing to move: nothing changes.
    QTest::mouseClick(select, Qt::LeftButton);
    QTest::mouseClick(deselect, Qt::LeftButton);
    QCOMPARE(available->rowCount(), 5);
    QCOMPARE(selected->rowCount(), 0);

    // Adjacent rows and one further down: all of them, none skipped.
    highlightRows(available, {1, 2, 4});
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(available->captions(), QStringList({"a.dat", "d.dat"}));
    QCOMPARE(selected->captions(), QStringList({"b.dat", "c.dat", "e.dat"}));
    QCOMPARE(rowTexts(selected->row(1)), QStringLiteral("c.dat|File C"));
    QVERIFY(available->highlightedRows().empty());

    // A row highlighted in the selected list stays so while others join it.
    highlightRows(selected, {1});
    highlightRows(available, {0});
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(selected->captions(), QStringList({"a.dat", "b.dat", "c.dat", "e.dat"}));
    QCOMPARE(selected->highlightedRows(), std::set<size_t>{2});
    QCOMPARE(available->captions(), QStringList{"d.dat"});

    // Back again; the rows return with their dates, sizes and descriptions.
    highlightRows(selected, {0, 3});
    QTest::mouseClick(deselect, Qt::LeftButton);
    QCOMPARE(available->captions(), QStringList({"a.dat", "d.dat", "e.dat"}));
    QCOMPARE(available->row(2)->text(2), QStringLiteral("872"));
    QCOMPARE(available->row(2)->text(3), QStringLiteral("File E"));
    QCOMPARE(selected->captions(), QStringList({"b.dat", "c.dat"}));

    // Leaving the page and coming back starts afresh.
    started.showPage(QStringLiteral("tsGather"));
    started.showPage(QStringLiteral("tsSelect"));
    QCOMPARE(available->rowCount(), 5);
    QCOMPARE(selected->rowCount(), 0);
    QCOMPARE(folderState(started.folder.filePath(QStringLiteral("Import"))), importBefore);
    QVERIFY(started.boxes.boxes().empty());
}

void TestFileOperations::deselect_vanishedFileStaysHighlighted_othersReturnWithFreshSize()
{
    StartedProgram started;
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
        started.folder.createFile(QStringLiteral("Import/") + QLatin1String(name), records('r', 1));
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"),
                              "[Imported]\r\na.dat=First\r\nb.dat=Second\r\n");
    started.start();
    QVERIFY(started.showActive());
    started.showPage(QStringLiteral("tsSelect"));
    auto* available = started.control<FileListView>(QStringLiteral("ListView2"));
    auto* selected = started.control<FileListView>(QStringLiteral("ListView3"));
    highlightRows(available, {0, 1, 2});
    QTest::mouseClick(started.control<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);

    // Meanwhile a.dat grows and b.dat goes.
    const QDateTime grown(QDate(2024, 7, 1), QTime(10, 0, 0));
    started.folder.createFile(QStringLiteral("Import/a.dat"), records('r', 3), grown);
    QFile::remove(started.folder.filePath(QStringLiteral("Import/b.dat")));
    highlightRows(selected, {0, 1, 2});
    QTest::mouseClick(started.control<QToolButton>(QStringLiteral("SpeedButton3")), Qt::LeftButton);

    QCOMPARE(selected->captions(), QStringList{"b.dat"});
    QCOMPARE(selected->highlightedRows(), std::set<size_t>{0});
    QCOMPARE(available->captions(), QStringList({"a.dat", "c.dat"}));
    QCOMPARE(rowTexts(available->row(0)),
             QStringLiteral("a.dat|%1|2616|First").arg(dateText(started, grown)));
    QVERIFY(started.boxes.boxes().empty());
}

void TestFileOperations::choice_BChosenBeforeA_combinesAFirst()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/A.dat"), records('a', 1));
    started.folder.createFile(QStringLiteral("Import/B.dat"), records('b', 2));
    started.start();
    QVERIFY(started.showActive());
    started.showPage(QStringLiteral("tsSelect"));
    auto* available = started.control<FileListView>(QStringLiteral("ListView2"));
    auto* select = started.control<QToolButton>(QStringLiteral("SpeedButton2"));
    highlightRows(available, {1});
    QTest::mouseClick(select, Qt::LeftButton);
    highlightRows(available, {0});
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView3"))->captions(),
             QStringList({"A.dat", "B.dat"}));

    started.showPage(QStringLiteral("tsExport"));
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView4"))->captions(),
             QStringList({"A.dat", "B.dat"}));
    combine(started, QStringLiteral("R.DAT"));
    QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("Export/R.DAT"))),
             records('a', 1) + records('b', 2));
}

void TestFileOperations::choice_editedCaptions_carryOnToCombineList_renameNoFile()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/c.dat"), records('c', 1));
    started.folder.createFile(QStringLiteral("Import/d.dat"), records('d', 1));
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\nd.dat=Fourth\r\n");
    started.start();
    QVERIFY(started.showActive());
    started.showPage(QStringLiteral("tsSelect"));
    auto* available = started.control<FileListView>(QStringLiteral("ListView2"));
    auto* selected = started.control<FileListView>(QStringLiteral("ListView3"));

    QVERIFY(editCaption(available, 1, QStringLiteral("a.dat"), Qt::Key_Return));
    QCOMPARE(available->captions(), QStringList({"a.dat", "c.dat"}));
    QCOMPARE(available->currentItem()->text(0), QStringLiteral("a.dat"));
    QCOMPARE(available->row(0)->text(3), QStringLiteral("Fourth"));

    highlightRows(available, {0});
    QTest::mouseClick(started.control<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QCOMPARE(rowTexts(selected->row(0)), QStringLiteral("a.dat|Fourth"));
    highlightRows(available, {0});
    QTest::mouseClick(started.control<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QVERIFY(editCaption(selected, 0, QStringLiteral("z.dat"), Qt::Key_Return));
    QCOMPARE(selected->captions(), QStringList({"c.dat", "z.dat"}));

    started.showPage(QStringLiteral("tsExport"));
    auto* combineList = started.control<FileListView>(QStringLiteral("ListView4"));
    QCOMPARE(combineList->captions(), QStringList({"c.dat", "z.dat"}));
    QCOMPARE(rowTexts(combineList->row(1)), QStringLiteral("z.dat|Fourth"));
    QCOMPARE(namesIn(started.folder.filePath(QStringLiteral("Import"))),
             QStringList({"c.dat", "d.dat"}));

    // The combine takes the caption as a file name like any other: there is no file z.dat.
    combine(started, QStringLiteral("R.DAT"));
    QCOMPARE(started.boxes.texts(), QStringList{"File not found."});
    QCOMPARE(namesIn(started.folder.filePath(QStringLiteral("Export"))), QStringList());
}

void TestFileOperations::combinePage_beforeAnyChoice_hasEmptyCombineList_combinesEmptyResult()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), records('a', 1));
    started.start();
    QVERIFY(started.showActive());
    started.showPage(QStringLiteral("tsExport"));
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView4"))->rowCount(), 0);

    // An empty combine list still makes the result, empty.
    combine(started, QStringLiteral("EMPTY.DAT"));
    QCOMPARE(started.boxes.texts(), QStringList{"Operation Complete!"});
    const QFileInfo result(started.folder.filePath(QStringLiteral("Export/EMPTY.DAT")));
    QVERIFY(result.isFile());
    QCOMPARE(result.size(), 0);

    // Declined, the bar stays shown, empty: not a running busy indicator.
    started.boxes.queueAnswer(Answer::No);
    combine(started, QStringLiteral("EMPTY.DAT"));
    QCOMPARE(started.boxes.texts().last(), QStringLiteral("File already exists! Replace?"));
    const CombinePage declined = CombinePage::of(started);
    QVERIFY(declined.barVisible);
    QCOMPARE(declined.barValue, 0);
    QVERIFY(declined.barMaximum > 0);
}

void TestFileOperations::combine_existingResult_question_data()
{
    QTest::addColumn<bool>("replaceChecked");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("question answered Yes") << false << Answer::Yes << true << true;
    QTest::newRow("question answered No") << false << Answer::No << true << false;
    QTest::newRow("check box ticked: no question") << true << Answer::Ok << false << true;
}

void TestFileOperations::combine_existingResult_question()
{
    QFETCH(bool, replaceChecked);
    QFETCH(Answer, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), records('n', 2));
    const QString result =
        started.folder.createFile(QStringLiteral("Export/R.DAT"), records('o', 1));
    started.start();
    QVERIFY(started.showActive());
    chooseAndShowCombinePage(started, {0});
    if (replaceChecked)
        QTest::mouseClick(started.control<QCheckBox>(QStringLiteral("cxReplace")), Qt::LeftButton,
                          {}, QPoint(5, 8));
    QCOMPARE(started.control<QCheckBox>(QStringLiteral("cxReplace"))->isChecked(), replaceChecked);

    CombinePage whileAsked;
    started.boxes.whenShown = [&](const BoxRequest& box) {
        if (box.caption == u"Confirm")
            whileAsked = CombinePage::of(started);
    };
    if (asked)
        started.boxes.queueAnswer(answer);
    // The existence test does not look at letter case.
    combine(started, QStringLiteral("r.dat"));
    started.boxes.whenShown = nullptr;

    QStringList expected;
    if (asked) {
        expected += QStringLiteral("File already exists! Replace?");
        const BoxRequest& question = started.boxes.boxes().front();
        QCOMPARE(question.caption, QStringLiteral("Confirm"));
        QCOMPARE(question.buttons, std::vector<Answer>({Answer::Yes, Answer::No}));
        // Asked while the page is busy, the bar shown at 0.
        QVERIFY(whileAsked.busyCursor);
        QVERIFY(!whileAsked.buttonEnabled);
        QVERIFY(whileAsked.barVisible);
        QCOMPARE(whileAsked.barValue, 0);
        QCOMPARE(whileAsked.barMaximum, 1);
    }
    if (replaced)
        expected += QStringLiteral("Operation Complete!");
    QCOMPARE(started.boxes.texts(), expected);
    QCOMPARE(TestFolder::contents(result), replaced ? records('n', 2) : records('o', 1));
    QCOMPARE(namesIn(started.folder.filePath(QStringLiteral("Export"))), QStringList{"R.DAT"});
    QCOMPARE(started.control<QLineEdit>(QStringLiteral("eResultFile"))->text(),
             replaced ? QString() : QStringLiteral("r.dat"));
    const CombinePage after = CombinePage::of(started);
    QVERIFY(!after.busyCursor);
    QVERIFY(after.buttonEnabled);
    // A declined replacement leaves the bar shown at 0 until a later run completes.
    QCOMPARE(after.barVisible, !replaced);
    if (!replaced)
        QCOMPARE(after.barValue, 0);
}

void TestFileOperations::combine_fails_reportsAfterPageIsIdle_leavesNoResult_data()
{
    QTest::addColumn<QString>("resultName");
    QTest::addColumn<bool>("removeInput");
    QTest::addColumn<QString>("report");
    QTest::addColumn<BoxRequest::Icon>("icon");
    QTest::newRow("input removed after the page was shown")
        << "R.DAT" << true << "File not found." << BoxRequest::Icon::Stop;
    QTest::newRow("empty result name")
        << "" << false << "File access denied." << BoxRequest::Icon::Stop;
    QTest::newRow("result name with a folder")
        << "sub/R.DAT" << false << orva::messages::notAPlainFileName(QStringLiteral("sub/R.DAT"))
        << BoxRequest::Icon::Error;
}

void TestFileOperations::combine_fails_reportsAfterPageIsIdle_leavesNoResult()
{
    QFETCH(QString, resultName);
    QFETCH(bool, removeInput);
    QFETCH(QString, report);
    QFETCH(BoxRequest::Icon, icon);
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), records('a', 1));
    started.folder.createFile(QStringLiteral("Import/b.dat"), records('b', 1));
    started.folder.createFile(QStringLiteral("Import/c.dat"), records('c', 1));
    started.start();
    QVERIFY(started.showActive());
    chooseAndShowCombinePage(started, {0, 1, 2});
    if (removeInput)
        QFile::remove(started.folder.filePath(QStringLiteral("Import/b.dat")));
    // Shows in the combined list only when it is filled anew.
    started.folder.createFile(QStringLiteral("Export/late.dat"), records('l', 1));
    const auto exportBefore = folderState(started.folder.filePath(QStringLiteral("Export")));

    CombinePage whileReported;
    started.boxes.whenShown = [&](const BoxRequest&) { whileReported = CombinePage::of(started); };
    combine(started, resultName);
    started.boxes.whenShown = nullptr;

    QCOMPARE(started.boxes.texts(), QStringList{report});
    QCOMPARE(started.boxes.boxes().front().icon, icon);
    QVERIFY(!whileReported.busyCursor);
    QVERIFY(whileReported.buttonEnabled);
    QVERIFY(!whileReported.barVisible);
    QCOMPARE(whileReported.combined, QStringList{"late.dat"});
    // No result, not even a part of one.
    QCOMPARE(folderState(started.folder.filePath(QStringLiteral("Export"))), exportBefore);
    QCOMPARE(started.control<QLineEdit>(QStringLiteral("eResultFile"))->text(), resultName);
}

void TestFileOperations::combine_twiceWithTwoNames_givesTwoEqualResults()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), records('a', 1) + "tail");
    started.folder.createFile(QStringLiteral("Import/b.dat"), QByteArray(100, 'b'));
    started.start();
    QVERIFY(started.showActive());
    chooseAndShowCombinePage(started, {0, 1});
    combine(started, QStringLiteral("ONE.DAT"));
    combine(started, QStringLiteral("TWO.DAT"));
    QCOMPARE(started.boxes.texts(), QStringList({"Operation Complete!", "Operation Complete!"}));
    QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("Export/ONE.DAT"))),
             records('a', 1));
    QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("Export/TWO.DAT"))),
             records('a', 1));
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView5"))->captions(),
             QStringList({"ONE.DAT", "TWO.DAT"}));
}

void TestFileOperations::combine_afterFailedStartUp_reportsAndWritesNothingAnywhere()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Export"), "not a folder");
    const TestFolder working;
    const WorkingFolder inWorking(working.path());
    started.start();
    QCOMPARE(started.boxes.texts(), QStringList{"I/O error 183."});
    started.boxes.forget();
    QVERIFY(started.showActive());
    QCOMPARE(started.window().resultPath(), QStringLiteral("(no folder)"));
    started.folder.createFile(QStringLiteral("Import/a.dat"), records('a', 1));
    chooseAndShowCombinePage(started, {0});
    QCOMPARE(started.control<FileListView>(QStringLiteral("ListView4"))->captions(),
             QStringList{"a.dat"});
    const auto before = folderState(started.folder.path());

    combine(started, QStringLiteral("R.DAT"));

    QCOMPARE(started.boxes.texts(), QStringList{"Invalid filename."});
    QCOMPARE(started.boxes.boxes().front().icon, BoxRequest::Icon::Stop);
    QCOMPARE(folderState(started.folder.path()), before);
    QCOMPARE(namesIn(working.path()), QStringList());
    QVERIFY(started.control<QPushButton>(QStringLiteral("btnExport"))->isEnabled());
}

void TestFileOperations::rename_inPlaceWithEnter_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("captions"); // afterwards, and the folder's files
    QTest::addColumn<QString>("error");

    const QString failed = QStringLiteral("Sorry! Rename operation failed!");
    const QString notPlain = orva::messages::notAPlainFileName(QStringLiteral("x/y.dat"));
    for (const auto& [page, list, folder] : {std::tuple("tsGather", "ListView1", "Import"),
                                             std::tuple("tsExport", "ListView5", "Export")}) {
        QTest::addRow("%s, renamed, row in its place", list)
            << page << list << folder << "z.dat" << QStringList{"m.dat", "z.dat"} << "";
        QTest::addRow("%s, letter case only", list)
            << page << list << folder << "A.DAT" << QStringList{"A.DAT", "m.dat"} << "";
        QTest::addRow("%s, unchanged", list)
            << page << list << folder << "a.dat" << QStringList{"a.dat", "m.dat"} << "";
        QTest::addRow("%s, onto another file", list)
            << page << list << folder << "m.dat" << QStringList{"a.dat", "m.dat"} << failed;
        QTest::addRow("%s, onto another file in other letter case", list)
            << page << list << folder << "M.DAT" << QStringList{"a.dat", "m.dat"} << failed;
        QTest::addRow("%s, not a plain file name", list)
            << page << list << folder << "x/y.dat" << QStringList{"a.dat", "m.dat"} << notPlain;
    }
}

void TestFileOperations::rename_inPlaceWithEnter()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, folder);
    QFETCH(QString, to);
    QFETCH(QStringList, captions);
    QFETCH(QString, error);
    StartedProgram started;
    for (const char* name : {"a.dat", "m.dat"})
        started.folder.createFile(folder + u'/' + QLatin1String(name), name);
    const QByteArray store = "[Imported]\r\na.dat=First\r\nm.dat=Middle\r\n";
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), store);
    started.start();
    QVERIFY(started.showActive());
    if (page != u"tsGather")
        started.showPage(page);
    auto* view = started.control<FileListView>(list);

    QVERIFY(editCaption(view, 0, to, Qt::Key_Return));

    QCOMPARE(view->captions(), captions);
    QStringList files = captions;
    std::sort(files.begin(), files.end());
    QCOMPARE(namesIn(started.folder.filePath(folder)), files);
    QCOMPARE(started.boxes.texts(), error.isEmpty() ? QStringList() : QStringList{error});
    if (!error.isEmpty())
        QCOMPARE(started.boxes.boxes().front().caption, QStringLiteral("Error"));

    const QString renamed = error.isEmpty() ? to : QStringLiteral("a.dat");
    if (folder == u"Import" && renamed != u"a.dat") {
        // The description moved with the file; the old name has no entry any more.
        QCOMPARE(describedAs(started, renamed), QStringLiteral("First"));
        QVERIFY(!storeLines(started).contains(QStringLiteral("a.dat=First")));
        QCOMPARE(view->row(captions.indexOf(renamed))->text(3), QStringLiteral("First"));
    } else {
        QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("ORVAMGR.INI"))),
                 store);
    }
}

void TestFileOperations::rename_descriptionNotMoved_rowTakesNewName_reportsStoreError()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    const QString store =
        started.folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\na.dat=First\r\n");
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    started.start();
    QVERIFY(started.showActive());
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));

    QVERIFY(editCaption(imported, 0, QStringLiteral("b.dat"), Qt::Key_Return));

    QCOMPARE(started.boxes.texts(),
             QStringList{QStringLiteral("Unable to write to %1.").arg(store)});
    QCOMPARE(started.boxes.boxes().front().icon, BoxRequest::Icon::Stop);
    QCOMPARE(namesIn(started.folder.filePath(QStringLiteral("Import"))), QStringList{"b.dat"});
    QCOMPARE(imported->captions(), QStringList{"b.dat"});
}

void TestFileOperations::delete_onlyYesDeletes_andReloadsList_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Answer>("answer");
    for (const auto& [page, list, folder, entry] :
         {std::tuple("tsGather", "ListView1", "Import", "MenuItem2"),
          std::tuple("tsExport", "ListView5", "Export", "Delete1")}) {
        for (const auto& [answer, name] :
             {std::pair(Answer::Yes, "Yes"), std::pair(Answer::No, "No"),
              std::pair(Answer::Cancel, "Cancel")})
            QTest::addRow("%s, %s", list, name) << page << list << folder << entry << answer;
    }
}

void TestFileOperations::delete_onlyYesDeletes_andReloadsList()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, folder);
    QFETCH(QString, entry);
    QFETCH(Answer, answer);
    StartedProgram started;
    started.folder.createFile(folder + QStringLiteral("/a.dat"), "a");
    started.folder.createFile(folder + QStringLiteral("/b.dat"), "b");
    const QByteArray store = "[Imported]\r\na.dat=First\r\n";
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), store);
    started.start();
    QVERIFY(started.showActive());
    if (page != u"tsGather")
        started.showPage(page);
    auto* view = started.control<FileListView>(list);
    started.folder.createFile(folder + QStringLiteral("/late.dat"), "l");
    highlightRows(view, {0});

    started.boxes.queueAnswer(answer);
    QVERIFY(chooseFromPopup(started, view, entry));

    QCOMPARE(started.boxes.texts(), QStringList{"Delete file a.dat, are you sure?"});
    const BoxRequest& question = started.boxes.boxes().front();
    QCOMPARE(question.caption, QStringLiteral("Confirm"));
    QCOMPARE(question.buttons, std::vector<Answer>({Answer::Yes, Answer::No, Answer::Cancel}));
    const bool deleted = answer == Answer::Yes;
    QCOMPARE(QFile::exists(started.folder.filePath(folder + QStringLiteral("/a.dat"))), !deleted);
    QCOMPARE(view->captions(),
             deleted ? QStringList({"b.dat", "late.dat"}) : QStringList({"a.dat", "b.dat"}));
    // A deleted file's description stays in the store.
    QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("ORVAMGR.INI"))), store);
}

void TestFileOperations::delete_fileGoneMeanwhile_showsErrorBox_listUnchanged()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    started.start();
    QVERIFY(started.showActive());
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    QFile::remove(started.folder.filePath(QStringLiteral("Import/a.dat")));
    started.folder.createFile(QStringLiteral("Import/late.dat"), "l");
    highlightRows(imported, {0});
    started.boxes.queueAnswer(Answer::Yes);
    QVERIFY(chooseFromPopup(started, imported, QStringLiteral("MenuItem2")));

    QCOMPARE(started.boxes.texts(), QStringList({"Delete file a.dat, are you sure?",
                                                 "Sorry! Could not delete the file."}));
    QCOMPARE(started.boxes.boxes().back().caption, QStringLiteral("Error"));
    QCOMPARE(started.boxes.boxes().back().icon, BoxRequest::Icon::Error);
    QCOMPARE(imported->captions(), QStringList{"a.dat"});
}

void TestFileOperations::saveAs_copiesWithBusyCursorOnListsPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("outcome");
    for (const auto& [page, list, folder, entry] :
         {std::tuple("tsGather", "ListView1", "Import", "MenuItem1"),
          std::tuple("tsExport", "ListView5", "Export", "SaveAs1")}) {
        for (const char* outcome : {"saved", "cancelled", "target exists"})
            QTest::addRow("%s, %s", list, outcome) << page << list << folder << entry << outcome;
    }
}

void TestFileOperations::saveAs_copiesWithBusyCursorOnListsPage()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    QFETCH(QString, folder);
    QFETCH(QString, entry);
    QFETCH(QString, outcome);
    StartedProgram started;
    const QDateTime written(QDate(2020, 2, 2), QTime(2, 2, 2));
    started.folder.createFile(folder + QStringLiteral("/a.dat"), "data of a", written);
    const QString target = started.folder.filePath(QStringLiteral("saved/a copy.TXT"));
    if (outcome == u"target exists")
        started.folder.createFile(QStringLiteral("saved/a copy.TXT"), "old");
    else
        started.folder.createDir(QStringLiteral("saved"));
    started.start();
    QVERIFY(started.showActive());
    if (page != u"tsGather")
        started.showPage(page);
    auto* view = started.control<FileListView>(list);
    highlightRows(view, {0});

    QStringList busySheets;
    started.boxes.whenShown = [&](const BoxRequest&) {
        for (const char* sheet : {"tsGather", "tsSelect", "tsExport"}) {
            if (started.control<QWidget>(QLatin1String(sheet))->cursor().shape() == Qt::WaitCursor)
                busySheets += QLatin1String(sheet);
        }
    };
    started.boxes.queueFile(outcome == u"cancelled" ? std::nullopt : std::optional(target));
    QVERIFY(chooseFromPopup(started, view, entry));
    started.boxes.whenShown = nullptr;

    QCOMPARE(started.boxes.dialogs().size(), size_t(1));
    QCOMPARE(started.boxes.dialogs().front().startFileName, QStringLiteral("a.dat"));
    QCOMPARE(started.control<QWidget>(page)->cursor().shape(), Qt::ArrowCursor);
    if (outcome == u"saved") {
        QVERIFY(started.boxes.boxes().empty());
        QCOMPARE(TestFolder::contents(target), QByteArray("data of a"));
        // A copy as is: it gets a date of its own, not the source's.
        QVERIFY(QFileInfo(target).lastModified() != written);
        const auto* copier = started.control<orva::TQuorinCopyFile>(QStringLiteral("CopyFile1"));
        QCOMPARE(copier->CopyMode(), orva::TQuorinCopyFile::cmAsIs);
        QVERIFY(!copier->SameAttributes());
    } else if (outcome == u"cancelled") {
        QVERIFY(started.boxes.boxes().empty());
        QCOMPARE(namesIn(started.folder.filePath(QStringLiteral("saved"))), QStringList());
    } else {
        QCOMPARE(started.boxes.texts(), QStringList{"Copy failed!"});
        QCOMPARE(started.boxes.boxes().front().caption, QStringLiteral("Orvamgr"));
        QCOMPARE(started.boxes.boxes().front().icon, BoxRequest::Icon::None);
        QCOMPARE(busySheets, QStringList{page});
        QCOMPARE(TestFolder::contents(target), QByteArray("old"));
    }
}

void TestFileOperations::editDescription_okWritesRowAndStore_cancelChangesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("changed");
    QTest::newRow("Enter: OK") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape: Cancel") << int(Qt::Key_Escape) << false;
}

void TestFileOperations::editDescription_okWritesRowAndStore_cancelChangesNothing()
{
    QFETCH(int, key);
    QFETCH(bool, changed);
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    started.folder.createFile(QStringLiteral("Import/b.dat"), "b");
    const QByteArray store = "[Imported]\r\na.dat=First\r\nb.dat=Second\r\n";
    started.folder.createFile(QStringLiteral("ORVAMGR.INI"), store);
    started.start();
    QVERIFY(started.showActive());
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    highlightRows(imported, {1});

    QStringList shown;
    const auto answerer = whenModalShown([&](QWidget* dialog) {
        auto* description = dialog->findChild<QLineEdit*>(QStringLiteral("eDescription"));
        shown << dialog->objectName()
              << dialog->findChild<QLineEdit*>(QStringLiteral("eName"))->text()
              << description->text();
        description->selectAll();
        QTest::keyClicks(description, QStringLiteral("Changed"));
        QTest::keyClick(description, static_cast<Qt::Key>(key));
    });
    QVERIFY(chooseFromPopup(started, imported, QStringLiteral("EditDescription1")));

    QCOMPARE(shown, QStringList({"DescDlg", "b.dat", "Second"}));
    QVERIFY(!started.program->descDlg().isVisible());
    QCOMPARE(imported->row(1)->text(3),
             changed ? QStringLiteral("Changed") : QStringLiteral("Second"));
    QCOMPARE(describedAs(started, QStringLiteral("b.dat")),
             changed ? QStringLiteral("Changed") : QStringLiteral("Second"));
    if (!changed)
        QCOMPARE(TestFolder::contents(started.folder.filePath(QStringLiteral("ORVAMGR.INI"))),
                 store);
    QVERIFY(started.boxes.boxes().empty());
}

void TestFileOperations::editDescription_storeNotWritten_reportsAndRowKeepsOld()
{
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    const QString store =
        started.folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\na.dat=First\r\n");
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    started.start();
    QVERIFY(started.showActive());
    auto* imported = started.control<FileListView>(QStringLiteral("ListView1"));
    highlightRows(imported, {0});

    const auto answerer = whenModalShown([&](QWidget* dialog) {
        auto* description = dialog->findChild<QLineEdit*>(QStringLiteral("eDescription"));
        description->selectAll();
        QTest::keyClicks(description, QStringLiteral("Changed"));
        QTest::keyClick(description, Qt::Key_Return);
    });
    QVERIFY(chooseFromPopup(started, imported, QStringLiteral("EditDescription1")));

    QCOMPARE(started.boxes.texts(),
             QStringList{QStringLiteral("Unable to write to %1.").arg(store)});
    QCOMPARE(imported->row(0)->text(3), QStringLiteral("First"));
    QCOMPARE(describedAs(started, QStringLiteral("a.dat")), QStringLiteral("First"));
}

void TestFileOperations::popupCommands_withoutSelectedRow_doNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("list");
    for (const char* entry : {"MenuItem1", "MenuItem2", "EditDescription1"})
        QTest::newRow(entry) << "tsGather"
                             << "ListView1";
    for (const char* entry : {"SaveAs1", "Delete1"})
        QTest::newRow(entry) << "tsExport"
                             << "ListView5";
}

void TestFileOperations::popupCommands_withoutSelectedRow_doNothing()
{
    QFETCH(QString, page);
    QFETCH(QString, list);
    StartedProgram started;
    started.folder.createFile(QStringLiteral("Import/a.dat"), "a");
    started.folder.createFile(QStringLiteral("Export/r.dat"), "r");
    started.start();
    QVERIFY(started.showActive());
    if (page != u"tsGather")
        started.showPage(page);
    auto* view = started.control<FileListView>(list);
    QCOMPARE(view->rowCount(), 1);
    QVERIFY(!view->selectedRow());
    const auto before = folderState(started.folder.path());

    bool dialogShown = false;
    const auto answerer = whenModalShown([&](QWidget* dialog) {
        dialogShown = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(chooseFromPopup(started, view, QString::fromUtf8(QTest::currentDataTag())));

    QVERIFY(!dialogShown);
    QVERIFY(started.boxes.boxes().empty());
    QVERIFY(started.boxes.dialogs().empty());
    QCOMPARE(folderState(started.folder.path()), before);
    QCOMPARE(view->rowCount(), 1);
}

QTEST_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
