// The window's commands end to end: the real window on a temporary workspace, driven through its
// controls' names with the mouse and the keyboard, every box and file dialog answered by a script.

#include "WindowTest.h"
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

// Both types are test data columns read with QFETCH, which needs them declared as metatypes.
Q_DECLARE_METATYPE(orva::Answer)
Q_DECLARE_METATYPE(BoxRequest::Icon)

namespace {

// Builds count whole records of recordSize bytes each. The sizes the tests expect follow from
// this: one record lists as 872, two as 1744 and three as 2616.
QByteArray records(char fill, int count)
{
    return QByteArray(static_cast<int>(orva::recordSize) * count, fill);
}

// The names in a folder, hidden ones included, in code order.
QStringList namesIn(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot);
    // Sorted so that comparisons do not depend on the order in which the folder lists its entries.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Splits only at CRLF, the line ending these tests write the store with.
QStringList storeLines(const TestFolder& workspace)
{
    const QByteArray store =
        TestFolder::contents(workspace.filePath(QStringLiteral("ORVAMGR.INI")));
    return QString::fromUtf8(store).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The description the listing finds for an imported file; null when the file is not listed.
QString describedAs(const TestFolder& workspace, const QString& name)
{
    // A fresh listing is read from the workspace on each call, so the result reflects what is in
    // the store on disk rather than what the window shows.
    const orva::Listings listings(orva::Workspace::atFolder(workspace.path()));
    for (const orva::FileRow& row : listings.imported()) {
        if (row.name == name)
            return row.description;
    }
    return QString();
}

// Formats the time the way the listings do, in whole seconds since the epoch, so expected row
// texts match whatever date format the program uses.
QString dateText(const TestFolder& workspace, const QDateTime& when)
{
    return orva::Listings(orva::Workspace::atFolder(workspace.path()))
        .dates()
        .text(when.toSecsSinceEpoch());
}

// What the Combine page shows of a run: idle or busy.
struct CombinePage {
    bool busyCursor = false;
    bool buttonEnabled = false;
    bool barVisible = false;
    // The value and maximum start at -1, so a snapshot that was never taken cannot pass a check
    // against 0 or against a maximum above 0.
    int barValue = -1;
    int barMaximum = -1;
    QStringList combined;
};

// Sets a working folder for the time of a test.
class WorkingFolder {
public:
    // Changes the process's current folder at once and restores the previous one on destruction.
    // Copying is deleted so that only one object restores it.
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

class TestFileOperations : public WindowTest {
    Q_OBJECT
public:
    // Registers Answer with the meta-type system before any test runs.
    TestFileOperations() { qRegisterMetaType<orva::Answer>(); }

private Q_SLOTS:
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
    void delete_notPermitted_showsErrorBox_listUnchanged();

    void saveAs_copiesWithBusyCursorOnListsPage_data();
    void saveAs_copiesWithBusyCursorOnListsPage();

    void editDescription_okWritesRowAndStore_cancelChangesNothing_data();
    void editDescription_okWritesRowAndStore_cancelChangesNothing();
    void editDescription_storeNotWritten_reportsAndRowKeepsOld();

    void popupCommands_withoutSelectedRow_doNothing_data();
    void popupCommands_withoutSelectedRow_doNothing();

private:
    // The Select page with the files at these positions of the available list moved across,
    // then the Combine page.
    void chooseAndShowCombinePage(const QList<int>& positions);
    // Types the result name and presses "Combine Selected Files".
    void combine(const QString& resultName);
    CombinePage combinePageState();
};

// Positions count in the available list's shown order at the time of the call.
void TestFileOperations::chooseAndShowCombinePage(const QList<int>& positions)
{
    showPage(names::selectPage);
    highlightRows(list(names::availableList), positions);
    clickButton(names::selectButton);
    showPage(names::combinePage);
}

void TestFileOperations::combine(const QString& resultName)
{
    typeInto(names::resultNameEdit, resultName);
    clickButton(names::combineButton);
}

// A snapshot of the page: busy means the combine page shows the wait cursor, and the combined
// list's captions are read as they stand at that moment.
CombinePage TestFileOperations::combinePageState()
{
    const auto* bar = control<QProgressBar>(names::combineProgress);
    return {control<QWidget>(names::combinePage)->cursor().shape() == Qt::WaitCursor,
            control<QPushButton>(names::combineButton)->isEnabled(),
            bar->isVisible(),
            bar->value(),
            bar->maximum(),
            list(names::combinedList)->captions()};
}

// Goes through all three pages in turn: two files browsed, described and imported, both moved
// across, combined into Q1.DAT, and the result saved elsewhere.
void TestFileOperations::typicalRun_browseDescribeImportSelectCombineSaveAs()
{
    // A fixed file time, so the date column's expected text can be built with dateText.
    const QDateTime written(QDate(2024, 1, 31), QTime(18, 0, 2));
    const QString jan =
        workspace().createFile(QStringLiteral("source/Jan.dat"), records('J', 2), written);
    const QString feb = workspace().createFile(QStringLiteral("source/Feb.dat"),
                                               records('F', 1) + QByteArray(128, 'f'), written);
    QVERIFY(startOn());
    auto* sourceField = control<QLineEdit>(names::sourceFileEdit);
    auto* nameField = control<QLineEdit>(names::importNameEdit);
    auto* descriptionField = control<QLineEdit>(names::importDescriptionEdit);
    auto* imported = list(names::importedList);

    // Step 1, twice: browse for the file, describe it, import it.
    const struct {
        QString source, name, description;
    } gathered[] = {{jan, QStringLiteral("Jan.dat"), QStringLiteral("January")},
                    {feb, QStringLiteral("Feb.dat"), QStringLiteral("February")}};
    // Each pass queues the path the file dialog returns. Browse then fills the source field with
    // that path and the name field with its file name.
    for (const auto& file : gathered) {
        boxes().queueFile(file.source);
        clickButton(names::browseButton);
        QCOMPARE(sourceField->text(), file.source);
        QCOMPARE(nameField->text(), file.name);
        typeInto(names::importDescriptionEdit, file.description);
        clickButton(names::importButton);
        QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/") + file.name)),
                 TestFolder::contents(file.source));
        // A successful import clears all three fields.
        QCOMPARE(sourceField->text(), QString());
        QCOMPARE(nameField->text(), QString());
        QCOMPARE(descriptionField->text(), QString());
        QCOMPARE(describedAs(workspace(), file.name), file.description);
    }
    const QString date = dateText(workspace(), written);
    QCOMPARE(imported->rowCount(), 2);
    // Name order puts Feb before Jan. 1000 is one record plus the 128 extra bytes and 1744 is two
    // records; the columns are joined with '|' as rowTexts gives them.
    QCOMPARE(rowTexts(imported->row(0)), QStringLiteral("Feb.dat|%1|1000|February").arg(date));
    QCOMPARE(rowTexts(imported->row(1)), QStringLiteral("Jan.dat|%1|1744|January").arg(date));

    // Step 2: both rows across.
    showPage(names::selectPage);
    auto* available = list(names::availableList);
    auto* selected = list(names::selectedList);
    QCOMPARE(available->captions(), QStringList({"Feb.dat", "Jan.dat"}));
    // Both rows are highlighted and moved at once, which leaves the available list empty.
    highlightRows(available, {0, 1});
    clickButton(names::selectButton);
    QCOMPARE(available->rowCount(), 0);
    QCOMPARE(selected->rowCount(), 2);
    // The selected list shows only name and description.
    QCOMPARE(rowTexts(selected->row(0)), QStringLiteral("Feb.dat|February"));
    QCOMPARE(rowTexts(selected->row(1)), QStringLiteral("Jan.dat|January"));

    // Step 3: combine into Q1.DAT.
    showPage(names::combinePage);
    auto* combineList = list(names::combineList);
    QCOMPARE(combineList->rowCount(), 2);
    QCOMPARE(rowTexts(combineList->row(0)), QStringLiteral("Feb.dat|February"));
    QCOMPARE(rowTexts(combineList->row(1)), QStringLiteral("Jan.dat|January"));
    CombinePage whileMessageShows;
    // Called as each box shows, so the page's state is caught while the completion message is up.
    boxes().whenShown = [&](const BoxRequest&) { whileMessageShows = combinePageState(); };
    combine(QStringLiteral("Q1.DAT"));
    // Cleared so that no later box overwrites the snapshot.
    boxes().whenShown = nullptr;

    QCOMPARE(boxes().texts(), QStringList{"Operation Complete!"});
    const BoxRequest& message = boxes().boxes().front();
    QCOMPARE(message.caption, QStringLiteral("Orvamgr"));
    QCOMPARE(message.icon, BoxRequest::Icon::None);
    QCOMPARE(message.buttons, std::vector<Answer>{Answer::Ok});
    // The bar ended full and was hidden before the message; the page still busy.
    QVERIFY(whileMessageShows.busyCursor);
    QVERIFY(!whileMessageShows.buttonEnabled);
    QVERIFY(!whileMessageShows.barVisible);
    QVERIFY(whileMessageShows.barMaximum > 0);
    QCOMPARE(whileMessageShows.barValue, whileMessageShows.barMaximum);

    const QString result = workspace().filePath(QStringLiteral("Export/Q1.DAT"));
    // Feb's single whole record comes first, with its 128-byte tail left out, then Jan's two
    // records: 3 × 872 = 2616 bytes, against 1000 + 1744 in the inputs.
    QCOMPARE(TestFolder::contents(result), records('F', 1) + records('J', 2));
    QCOMPARE(QFileInfo(result).size(), 2616);
    const CombinePage idle = combinePageState();
    QVERIFY(!idle.busyCursor);
    QVERIFY(idle.buttonEnabled);
    QVERIFY(!idle.barVisible);
    // Once the page is idle, the result is listed as combined and the result name field is empty.
    QCOMPARE(idle.combined, QStringList{"Q1.DAT"});
    QCOMPARE(control<QLineEdit>(names::resultNameEdit)->text(), QString());
    auto* combined = list(names::combinedList);
    // Column 2 of the combined list holds the size in bytes.
    QCOMPARE(combined->row(0)->text(2), QStringLiteral("2616"));

    // Save the result elsewhere from the combined list's popup menu.
    const QString saved =
        workspace().createDir(QStringLiteral("saved")) + QStringLiteral("/Q1 copy.TXT");
    // The row must be highlighted for the popup's save entry to act on it.
    highlightRows(combined, {0});
    boxes().queueFile(saved);
    QVERIFY(triggerPopupEntry(combined, names::saveCombinedAction));
    QCOMPARE(TestFolder::contents(saved), TestFolder::contents(result));
    // The dialog opens as a save dialog and proposes the result's own name.
    QCOMPARE(boxes().dialogs().back().kind, orva::FileDialogRequest::Kind::Save);
    QCOMPARE(boxes().dialogs().back().startFileName, QStringLiteral("Q1.DAT"));

    // Saving adds no box of its own; the only box is still the combine's.
    QCOMPARE(boxes().texts(), QStringList{"Operation Complete!"});
    QVERIFY(boxes().unscripted().isEmpty());
    QVERIFY(boxes().allAnswersUsed());
}

void TestFileOperations::import_heldName_asksInUpperCase_onlyYesReplaces_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Yes replaces the held file and its description") << Answer::Yes;
    QTest::newRow("No changes nothing and keeps the fields") << Answer::No;
}

// The held file is jän.dat and the source is Jän.dat, which differ only in letter case, yet the
// import asks. The question shows "JäN.DAT": the ASCII letters are upper-cased and the ä is left
// as it is.
void TestFileOperations::import_heldName_asksInUpperCase_onlyYesReplaces()
{
    QFETCH(Answer, answer);
    workspace().createFile(QStringLiteral("Import/jän.dat"), records('o', 1));
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\njän.dat=Old\r\n");
    const QString source =
        workspace().createFile(QStringLiteral("source/Jän.dat"), records('n', 2));
    QVERIFY(startOn());
    boxes().queueFile(source);
    clickButton(names::browseButton);
    auto* descriptionField = control<QLineEdit>(names::importDescriptionEdit);
    typeInto(names::importDescriptionEdit, QStringLiteral("New"));
    // Taken before the import so that a No can be shown to change nothing on disk.
    const auto before = folderState(workspace().path());

    boxes().queueAnswer(answer);
    clickButton(names::importButton);

    // Exactly one box, the question; a Yes is followed by no completion box.
    QCOMPARE(boxes().boxes().size(), size_t(1));
    const BoxRequest& question = boxes().boxes().front();
    QCOMPARE(question.text,
             QStringLiteral("The file JäN.DAT already exists. Replace existing file?"));
    QCOMPARE(question.caption, QStringLiteral("Confirm"));
    QCOMPARE(question.icon, BoxRequest::Icon::Question);
    QCOMPARE(question.buttons, std::vector<Answer>({Answer::Yes, Answer::No}));
    auto* imported = list(names::importedList);
    // Whichever the answer, the list keeps the held file's name, jän.dat.
    QCOMPARE(imported->captions(), QStringList{"jän.dat"});
    const QStringList fields = {control<QLineEdit>(names::sourceFileEdit)->text(),
                                control<QLineEdit>(names::importNameEdit)->text(),
                                descriptionField->text()};
    if (answer == Answer::Yes) {
        QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/jän.dat"))),
                 records('n', 2));
        QCOMPARE(describedAs(workspace(), QStringLiteral("jän.dat")), QStringLiteral("New"));
        QCOMPARE(imported->row(0)->text(3), QStringLiteral("New"));
        // A Yes clears the fields as any import does; a No keeps them as typed.
        QCOMPARE(fields, QStringList({"", "", ""}));
    } else {
        QCOMPARE(folderState(workspace().path()), before);
        QCOMPARE(imported->row(0)->text(3), QStringLiteral("Old"));
        QCOMPARE(fields, QStringList({source, "Jän.dat", "New"}));
    }
}

// An empty name is refused with the no-source text even though the source exists. A missing source
// fails with the system's text for ENOENT.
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
    const QString source = workspace().filePath(QStringLiteral("source/Jan.dat"));
    if (sourceExists)
        workspace().createFile(QStringLiteral("source/Jan.dat"), records('n', 1));
    QVERIFY(startOn());
    auto* sourceField = control<QLineEdit>(names::sourceFileEdit);
    auto* nameField = control<QLineEdit>(names::importNameEdit);
    auto* descriptionField = control<QLineEdit>(names::importDescriptionEdit);
    // The fields are set directly, not through Browse, so the name can be one that Browse would
    // never produce.
    sourceField->setText(source);
    nameField->setText(name);
    descriptionField->setText(QStringLiteral("January"));
    const auto before = folderState(workspace().path());

    clickButton(names::importButton);

    QCOMPARE(boxes().texts(), QStringList{message});
    const BoxRequest& box = boxes().boxes().front();
    QCOMPARE(box.caption, QStringLiteral("Error"));
    QCOMPARE(box.icon, BoxRequest::Icon::Error);
    QCOMPARE(box.buttons, std::vector<Answer>{Answer::Ok});
    QCOMPARE(folderState(workspace().path()), before);
    QCOMPARE(list(names::importedList)->rowCount(), 0);
    QCOMPARE(sourceField->text(), source);
    QCOMPARE(nameField->text(), name);
    QCOMPARE(descriptionField->text(), QStringLiteral("January"));
    // No busy cursor is left behind after the error.
    QCOMPARE(control<QWidget>(names::gatherPage)->cursor().shape(), Qt::ArrowCursor);
}

// The store is made read-only, so writing the description fails after the copy has succeeded.
void TestFileOperations::import_descriptionNotWritten_reportsStoreError_keepsFields()
{
    const QString store = workspace().createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\n");
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString source =
        workspace().createFile(QStringLiteral("source/Jan.dat"), records('n', 1));
    QVERIFY(startOn());
    boxes().queueFile(source);
    clickButton(names::browseButton);
    control<QLineEdit>(names::importDescriptionEdit)->setText(QStringLiteral("January"));
    clickButton(names::importButton);

    // The box names the store by its full path and shows a Stop icon.
    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("Unable to write to %1.").arg(store)});
    QCOMPARE(boxes().boxes().front().icon, BoxRequest::Icon::Stop);
    // The copy is made; the steps after the failed write do not run.
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Import/Jan.dat"))),
             records('n', 1));
    QCOMPARE(TestFolder::contents(store), QByteArray("[Imported]\r\n"));
    // Nothing after the failed write is shown: the imported list stays empty, and the name and
    // description fields keep their texts.
    QCOMPARE(list(names::importedList)->rowCount(), 0);
    QCOMPARE(control<QLineEdit>(names::importNameEdit)->text(), QStringLiteral("Jan.dat"));
    QCOMPARE(control<QLineEdit>(names::importDescriptionEdit)->text(), QStringLiteral("January"));
    QCOMPARE(control<QWidget>(names::gatherPage)->cursor().shape(), Qt::ArrowCursor);
}

void TestFileOperations::select_movesEveryHighlightedRow_inNameOrder_keepsOtherHighlights()
{
    // Five files of one record each, each described as "File " plus its upper-cased letter, e.g.
    // "a.dat=File A".
    QByteArray store = "[Imported]\r\n";
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        workspace().createFile(QStringLiteral("Import/%1.dat").arg(QLatin1String(name)),
                               records('r', 1));
        store += QByteArray(name) + ".dat=File " + QByteArray(name).toUpper() + "\r\n";
    }
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), store);
    QVERIFY(startOn());
    const auto importBefore = folderState(workspace().filePath(QStringLiteral("Import")));
    showPage(names::selectPage);
    auto* available = list(names::availableList);
    auto* selected = list(names::selectedList);
    auto* select = control<QToolButton>(names::selectButton);
    auto* deselect = control<QToolButton>(names::deselectButton);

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
    // The moved rows leave no highlight behind in the available list.
    QVERIFY(available->highlightedNames().isEmpty());

    // A row highlighted in the selected list stays so while others join it.
    highlightRows(selected, {1});
    highlightRows(available, {0});
    // a.dat joins the selected list at the top, in name order. c.dat keeps its highlight although
    // it moves from position 1 to 2.
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(selected->captions(), QStringList({"a.dat", "b.dat", "c.dat", "e.dat"}));
    QCOMPARE(selected->highlightedNames(), QStringList{"c.dat"});
    QCOMPARE(available->captions(), QStringList{"d.dat"});

    // Back again; the rows return with their dates, sizes and descriptions.
    highlightRows(selected, {0, 3});
    QTest::mouseClick(deselect, Qt::LeftButton);
    QCOMPARE(available->captions(), QStringList({"a.dat", "d.dat", "e.dat"}));
    // 872 is the size of one record.
    QCOMPARE(available->row(2)->text(2), QStringLiteral("872"));
    QCOMPARE(available->row(2)->text(3), QStringLiteral("File E"));
    QCOMPARE(selected->captions(), QStringList({"b.dat", "c.dat"}));

    // Leaving the page and coming back starts afresh.
    showPage(names::gatherPage);
    showPage(names::selectPage);
    // Coming back reads the folder again: five rows available and none selected.
    QCOMPARE(available->rowCount(), 5);
    QCOMPARE(selected->rowCount(), 0);
    // Moving rows between the lists never touches the Import folder.
    QCOMPARE(folderState(workspace().filePath(QStringLiteral("Import"))), importBefore);
    QVERIFY(boxes().boxes().empty());
}

// All three files are selected. Then a.dat is rewritten with three records and a new time, and
// b.dat is deleted.
void TestFileOperations::deselect_vanishedFileStaysHighlighted_othersReturnWithFreshSize()
{
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
        workspace().createFile(QStringLiteral("Import/") + QLatin1String(name), records('r', 1));
    workspace().createFile(QStringLiteral("ORVAMGR.INI"),
                           "[Imported]\r\na.dat=First\r\nb.dat=Second\r\n");
    QVERIFY(startOn(names::selectPage));
    auto* available = list(names::availableList);
    auto* selected = list(names::selectedList);
    highlightRows(available, {0, 1, 2});
    clickButton(names::selectButton);

    // Meanwhile a.dat grows and b.dat goes.
    const QDateTime grown(QDate(2024, 7, 1), QTime(10, 0, 0));
    workspace().createFile(QStringLiteral("Import/a.dat"), records('r', 3), grown);
    QFile::remove(workspace().filePath(QStringLiteral("Import/b.dat")));
    highlightRows(selected, {0, 1, 2});
    clickButton(names::deselectButton);

    // The vanished b.dat stays in the selected list, still highlighted. a.dat returns with its new
    // size, 2616, its new date and its description.
    QCOMPARE(selected->captions(), QStringList{"b.dat"});
    QCOMPARE(selected->highlightedNames(), QStringList{"b.dat"});
    QCOMPARE(available->captions(), QStringList({"a.dat", "c.dat"}));
    QCOMPARE(rowTexts(available->row(0)),
             QStringLiteral("a.dat|%1|2616|First").arg(dateText(workspace(), grown)));
    QVERIFY(boxes().boxes().empty());
}

// B.dat is moved first, yet the selected list sorts by name. The combine follows the list, so the
// result is A's one record, then B's two.
void TestFileOperations::choice_BChosenBeforeA_combinesAFirst()
{
    workspace().createFile(QStringLiteral("Import/A.dat"), records('a', 1));
    workspace().createFile(QStringLiteral("Import/B.dat"), records('b', 2));
    QVERIFY(startOn(names::selectPage));
    auto* available = list(names::availableList);
    auto* select = control<QToolButton>(names::selectButton);
    highlightRows(available, {1});
    QTest::mouseClick(select, Qt::LeftButton);
    highlightRows(available, {0});
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(list(names::selectedList)->captions(), QStringList({"A.dat", "B.dat"}));

    showPage(names::combinePage);
    QCOMPARE(list(names::combineList)->captions(), QStringList({"A.dat", "B.dat"}));
    combine(QStringLiteral("R.DAT"));
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/R.DAT"))),
             records('a', 1) + records('b', 2));
}

void TestFileOperations::choice_editedCaptions_carryOnToCombineList_renameNoFile()
{
    workspace().createFile(QStringLiteral("Import/c.dat"), records('c', 1));
    workspace().createFile(QStringLiteral("Import/d.dat"), records('d', 1));
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\nd.dat=Fourth\r\n");
    QVERIFY(startOn(names::selectPage));
    auto* available = list(names::availableList);
    auto* selected = list(names::selectedList);

    // Row 1 is d.dat. Its caption becomes a.dat, so it sorts first and keeps d.dat's description,
    // Fourth.
    QVERIFY(editCaption(available, 1, QStringLiteral("a.dat"), Qt::Key_Return));
    QCOMPARE(available->captions(), QStringList({"a.dat", "c.dat"}));
    QCOMPARE(available->currentItem()->text(0), QStringLiteral("a.dat"));
    QCOMPARE(available->row(0)->text(3), QStringLiteral("Fourth"));

    highlightRows(available, {0});
    clickButton(names::selectButton);
    QCOMPARE(rowTexts(selected->row(0)), QStringLiteral("a.dat|Fourth"));
    // Only c.dat is left, now at position 0.
    highlightRows(available, {0});
    clickButton(names::selectButton);
    // Row 0 of the selected list is the a.dat caption; renamed z.dat, it sorts after c.dat.
    QVERIFY(editCaption(selected, 0, QStringLiteral("z.dat"), Qt::Key_Return));
    QCOMPARE(selected->captions(), QStringList({"c.dat", "z.dat"}));

    showPage(names::combinePage);
    auto* combineList = list(names::combineList);
    QCOMPARE(combineList->captions(), QStringList({"c.dat", "z.dat"}));
    QCOMPARE(rowTexts(combineList->row(1)), QStringLiteral("z.dat|Fourth"));
    // No caption edit renamed a file.
    QCOMPARE(namesIn(workspace().filePath(QStringLiteral("Import"))),
             QStringList({"c.dat", "d.dat"}));

    // The rows still stand for the files they were listed with: the combine reads c.dat and
    // d.dat, in the order the list shows them, and no file named by a caption.
    combine(QStringLiteral("R.DAT"));
    QCOMPARE(boxes().texts(), QStringList{"Operation Complete!"});
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/R.DAT"))),
             records('c', 1) + records('d', 1));
}

// Opened straight on the combine page, the combine list is empty even though a file has been
// imported.
void TestFileOperations::combinePage_beforeAnyChoice_hasEmptyCombineList_combinesEmptyResult()
{
    workspace().createFile(QStringLiteral("Import/a.dat"), records('a', 1));
    QVERIFY(startOn(names::combinePage));
    QCOMPARE(list(names::combineList)->rowCount(), 0);

    // An empty combine list still makes the result, empty.
    combine(QStringLiteral("EMPTY.DAT"));
    QCOMPARE(boxes().texts(), QStringList{"Operation Complete!"});
    const QFileInfo result(workspace().filePath(QStringLiteral("Export/EMPTY.DAT")));
    QVERIFY(result.isFile());
    QCOMPARE(result.size(), 0);

    // Declined, the bar stays shown, empty: not a running busy indicator.
    boxes().queueAnswer(Answer::No);
    combine(QStringLiteral("EMPTY.DAT"));
    // The second run finds the first result and asks before writing.
    QCOMPARE(boxes().texts().last(), QStringLiteral("File already exists! Replace?"));
    const CombinePage declined = combinePageState();
    QVERIFY(declined.barVisible);
    QCOMPARE(declined.barValue, 0);
    QVERIFY(declined.barMaximum > 0);
}

void TestFileOperations::combine_existingResult_question_data()
{
    // The third row ticks the check box, so no question comes; its Ok answer is never queued,
    // because asked is false.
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
    workspace().createFile(QStringLiteral("Import/a.dat"), records('n', 2));
    // The held result is one record of 'o'; a replacement writes a.dat's two records of 'n'.
    const QString result = workspace().createFile(QStringLiteral("Export/R.DAT"), records('o', 1));
    QVERIFY(startOn());
    chooseAndShowCombinePage({0});
    if (replaceChecked)
        QTest::mouseClick(control<QCheckBox>(names::replaceCheck), Qt::LeftButton, {},
                          QPoint(5, 8));
    // The click must have ticked the box, or that row would test the question path a second time.
    QCOMPARE(control<QCheckBox>(names::replaceCheck)->isChecked(), replaceChecked);

    CombinePage whileAsked;
    // Only the Confirm box is caught, not the completion message that may follow it.
    boxes().whenShown = [&](const BoxRequest& box) {
        if (box.caption == u"Confirm")
            whileAsked = combinePageState();
    };
    if (asked)
        boxes().queueAnswer(answer);
    // The existence test does not look at letter case.
    combine(QStringLiteral("r.dat"));
    boxes().whenShown = nullptr;

    QStringList expected;
    if (asked) {
        expected += QStringLiteral("File already exists! Replace?");
        const BoxRequest& question = boxes().boxes().front();
        QCOMPARE(question.caption, QStringLiteral("Confirm"));
        QCOMPARE(question.buttons, std::vector<Answer>({Answer::Yes, Answer::No}));
        // Asked while the page is busy, the bar shown at 0.
        QVERIFY(whileAsked.busyCursor);
        QVERIFY(!whileAsked.buttonEnabled);
        QVERIFY(whileAsked.barVisible);
        QCOMPARE(whileAsked.barValue, 0);
        QVERIFY(whileAsked.barMaximum > 0);
    }
    if (replaced)
        expected += QStringLiteral("Operation Complete!");
    QCOMPARE(boxes().texts(), expected);
    // A Yes, or the ticked box, replaces the held record with a.dat's two records; a No leaves it.
    QCOMPARE(TestFolder::contents(result), replaced ? records('n', 2) : records('o', 1));
    // The folder still holds only R.DAT, so replacing it does not add a file named r.dat.
    QCOMPARE(namesIn(workspace().filePath(QStringLiteral("Export"))), QStringList{"R.DAT"});
    // The result name is cleared only after a run that wrote the result.
    QCOMPARE(control<QLineEdit>(names::resultNameEdit)->text(),
             replaced ? QString() : QStringLiteral("r.dat"));
    const CombinePage after = combinePageState();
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
    // Each failure has its own text and icon; the removed input is b.dat, the middle one of three.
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
    workspace().createFile(QStringLiteral("Import/a.dat"), records('a', 1));
    workspace().createFile(QStringLiteral("Import/b.dat"), records('b', 1));
    workspace().createFile(QStringLiteral("Import/c.dat"), records('c', 1));
    QVERIFY(startOn());
    chooseAndShowCombinePage({0, 1, 2});
    // b.dat is removed after the page was filled, so it stays in the combine list while its file
    // is gone.
    if (removeInput)
        QFile::remove(workspace().filePath(QStringLiteral("Import/b.dat")));
    // Shows in the combined list only when it is filled anew.
    workspace().createFile(QStringLiteral("Export/late.dat"), records('l', 1));
    const auto exportBefore = folderState(workspace().filePath(QStringLiteral("Export")));

    CombinePage whileReported;
    boxes().whenShown = [&](const BoxRequest&) { whileReported = combinePageState(); };
    combine(resultName);
    boxes().whenShown = nullptr;

    // The report comes only after the page is idle again and the combined list has been refilled:
    // late.dat, created after the page was shown, is listed by then.
    QCOMPARE(boxes().texts(), QStringList{report});
    QCOMPARE(boxes().boxes().front().icon, icon);
    QVERIFY(!whileReported.busyCursor);
    QVERIFY(whileReported.buttonEnabled);
    QVERIFY(!whileReported.barVisible);
    QCOMPARE(whileReported.combined, QStringList{"late.dat"});
    // No result, not even a part of one.
    QCOMPARE(folderState(workspace().filePath(QStringLiteral("Export"))), exportBefore);
    // The result name is kept after a failure.
    QCOMPARE(control<QLineEdit>(names::resultNameEdit)->text(), resultName);
}

// a.dat holds one record plus 4 bytes; b.dat holds 100 bytes, less than one record.
void TestFileOperations::combine_twiceWithTwoNames_givesTwoEqualResults()
{
    workspace().createFile(QStringLiteral("Import/a.dat"), records('a', 1) + "tail");
    workspace().createFile(QStringLiteral("Import/b.dat"), QByteArray(100, 'b'));
    QVERIFY(startOn());
    chooseAndShowCombinePage({0, 1});
    combine(QStringLiteral("ONE.DAT"));
    combine(QStringLiteral("TWO.DAT"));
    QCOMPARE(boxes().texts(), QStringList({"Operation Complete!", "Operation Complete!"}));
    // Both results hold only a.dat's whole record, with its tail and all of b.dat left out, and
    // the second run writes the same bytes as the first.
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/ONE.DAT"))),
             records('a', 1));
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/TWO.DAT"))),
             records('a', 1));
    QCOMPARE(list(names::combinedList)->captions(), QStringList({"ONE.DAT", "TWO.DAT"}));
}

void TestFileOperations::combine_afterFailedStartUp_reportsAndWritesNothingAnywhere()
{
    // A file stands where the Export folder should be, which makes start-up fail with the box
    // checked below.
    workspace().createFile(QStringLiteral("Export"), "not a folder");
    // An empty temporary folder becomes the working folder, so any file written relative to it
    // shows up there.
    const TestFolder working;
    const WorkingFolder inWorking(working.path());
    start();
    QCOMPARE(boxes().texts(), QStringList{"I/O error 183."});
    // The start-up box is forgotten, so the later check sees only the combine's box.
    boxes().forget();
    QVERIFY(showActive());
    // No result folder is set.
    QCOMPARE(window().resultPath(), QStringLiteral("(no folder)"));
    workspace().createFile(QStringLiteral("Import/a.dat"), records('a', 1));
    chooseAndShowCombinePage({0});
    QCOMPARE(list(names::combineList)->captions(), QStringList{"a.dat"});
    const auto before = folderState(workspace().path());

    combine(QStringLiteral("R.DAT"));

    QCOMPARE(boxes().texts(), QStringList{"Invalid filename."});
    QCOMPARE(boxes().boxes().front().icon, BoxRequest::Icon::Stop);
    // Nothing is written to the workspace or the working folder, and the button is enabled again.
    QCOMPARE(folderState(workspace().path()), before);
    QCOMPARE(namesIn(working.path()), QStringList());
    QVERIFY(control<QPushButton>(names::combineButton)->isEnabled());
}

void TestFileOperations::rename_inPlaceWithEnter_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("captions"); // afterwards, and the folder's files
    QTest::addColumn<QString>("error");

    // Six cases for each list: a rename that moves the row, a change of letter case only, an
    // unchanged name, a clash with m.dat in either letter case, which fails, and a name with a
    // folder, which is refused.
    const QString failed = QStringLiteral("Sorry! Rename operation failed!");
    const QString notPlain = orva::messages::notAPlainFileName(QStringLiteral("x/y.dat"));
    for (const FolderList& folderList : folderLists) {
        const char* tag = folderList.tag;
        QTest::addRow("%s, renamed, row in its place", tag)
            << folderList << "z.dat" << QStringList{"m.dat", "z.dat"} << "";
        QTest::addRow("%s, letter case only", tag)
            << folderList << "A.DAT" << QStringList{"A.DAT", "m.dat"} << "";
        QTest::addRow("%s, unchanged", tag)
            << folderList << "a.dat" << QStringList{"a.dat", "m.dat"} << "";
        QTest::addRow("%s, onto another file", tag)
            << folderList << "m.dat" << QStringList{"a.dat", "m.dat"} << failed;
        QTest::addRow("%s, onto another file in other letter case", tag)
            << folderList << "M.DAT" << QStringList{"a.dat", "m.dat"} << failed;
        QTest::addRow("%s, not a plain file name", tag)
            << folderList << "x/y.dat" << QStringList{"a.dat", "m.dat"} << notPlain;
    }
}

void TestFileOperations::rename_inPlaceWithEnter()
{
    QFETCH(FolderList, folderList);
    QFETCH(QString, to);
    QFETCH(QStringList, captions);
    QFETCH(QString, error);
    for (const char* name : {"a.dat", "m.dat"})
        workspace().createFile(folderList.file(QLatin1String(name)), name);
    const QByteArray store = "[Imported]\r\na.dat=First\r\nm.dat=Middle\r\n";
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), store);
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);

    // Row 0 is a.dat in every case.
    QVERIFY(editCaption(view, 0, to, Qt::Key_Return));

    QCOMPARE(view->captions(), captions);
    // The folder's files, sorted, must equal the captions: a failed rename leaves a.dat, a
    // successful one the new name.
    QStringList files = captions;
    std::sort(files.begin(), files.end());
    QCOMPARE(namesIn(workspace().filePath(folderList.folder)), files);
    QCOMPARE(boxes().texts(), error.isEmpty() ? QStringList() : QStringList{error});
    if (!error.isEmpty())
        QCOMPARE(boxes().boxes().front().caption, QStringLiteral("Error"));

    // After a failure the file is still a.dat.
    const QString renamed = error.isEmpty() ? to : QStringLiteral("a.dat");
    // A case-only rename counts as a rename here: A.DAT differs from a.dat, so its description
    // must move as well.
    if (folderList.list == names::importedList && renamed != u"a.dat") {
        // The description moved with the file; the old name has no entry any more.
        QCOMPARE(describedAs(workspace(), renamed), QStringLiteral("First"));
        QVERIFY(!storeLines(workspace()).contains(QStringLiteral("a.dat=First")));
        QCOMPARE(view->row(captions.indexOf(renamed))->text(3), QStringLiteral("First"));
    } else {
        // For the other lists, and for an unchanged or failed rename, the store keeps the bytes it
        // started with.
        QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("ORVAMGR.INI"))), store);
    }
}

void TestFileOperations::rename_descriptionNotMoved_rowTakesNewName_reportsStoreError()
{
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    const QString store =
        workspace().createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\na.dat=First\r\n");
    // With the store read-only, the file rename goes through, and then writing the description
    // under the new name fails.
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QVERIFY(startOn());
    FileListView* imported = list(names::importedList);

    QVERIFY(editCaption(imported, 0, QStringLiteral("b.dat"), Qt::Key_Return));

    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("Unable to write to %1.").arg(store)});
    QCOMPARE(boxes().boxes().front().icon, BoxRequest::Icon::Stop);
    // The file and the row both take the new name although the store could not be written.
    QCOMPARE(namesIn(workspace().filePath(QStringLiteral("Import"))), QStringList{"b.dat"});
    QCOMPARE(imported->captions(), QStringList{"b.dat"});
}

void TestFileOperations::delete_onlyYesDeletes_andReloadsList_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<Answer>("answer");
    for (const FolderList& folderList : folderLists) {
        // Yes, No and Cancel for each list.
        for (const auto& [answer, name] :
             {std::pair(Answer::Yes, "Yes"), std::pair(Answer::No, "No"),
              std::pair(Answer::Cancel, "Cancel")})
            QTest::addRow("%s, %s", folderList.tag, name) << folderList << answer;
    }
}

void TestFileOperations::delete_onlyYesDeletes_andReloadsList()
{
    QFETCH(FolderList, folderList);
    QFETCH(Answer, answer);
    workspace().createFile(folderList.file(QStringLiteral("a.dat")), "a");
    workspace().createFile(folderList.file(QStringLiteral("b.dat")), "b");
    const QByteArray store = "[Imported]\r\na.dat=First\r\n";
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), store);
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);
    // late.dat is created after the list was filled, so it shows only if the list is read again.
    workspace().createFile(folderList.file(QStringLiteral("late.dat")), "l");
    clickRow(view, QStringLiteral("a.dat"));

    boxes().queueAnswer(answer);
    QVERIFY(triggerPopupEntry(view, folderList.deleteEntry));

    QCOMPARE(boxes().texts(), QStringList{"Delete file a.dat, are you sure?"});
    const BoxRequest& question = boxes().boxes().front();
    QCOMPARE(question.caption, QStringLiteral("Confirm"));
    // Three buttons, of which only Yes deletes.
    QCOMPARE(question.buttons, std::vector<Answer>({Answer::Yes, Answer::No, Answer::Cancel}));
    const bool deleted = answer == Answer::Yes;
    QCOMPARE(QFile::exists(workspace().filePath(folderList.file(QStringLiteral("a.dat")))),
             !deleted);
    // A delete shows the folder anew at once; else the list keeps the chosen row highlighted.
    if (deleted) {
        QCOMPARE(view->captions(), QStringList({"b.dat", "late.dat"}));
    } else {
        // Without a reload the test does not rely on whether late.dat is listed, so only the first
        // two captions are compared.
        QCOMPARE(view->captions().mid(0, 2), QStringList({"a.dat", "b.dat"}));
        QCOMPARE(view->highlightedNames(), QStringList{"a.dat"});
    }
    // A deleted file's description stays in the store.
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("ORVAMGR.INI"))), store);
}

void TestFileOperations::delete_notPermitted_showsErrorBox_listUnchanged()
{
    // The superuser is not held back by the folder's permissions, so the failure could not happen.
    if (runningAsRoot())
        QSKIP("the superuser may delete from any folder");
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    QVERIFY(startOn());
    FileListView* imported = list(names::importedList);
    const QString folder = workspace().filePath(QStringLiteral("Import"));
    // With read and search only, a.dat can still be listed but cannot be removed from the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    clickRow(imported, QStringLiteral("a.dat"));
    boxes().queueAnswer(Answer::Yes);
    const bool chosen = triggerPopupEntry(imported, names::deleteImportedAction);
    // Write permission is restored before any check, so a failing check cannot return with the
    // folder still unwritable.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(chosen);

    QCOMPARE(boxes().texts(), QStringList({"Delete file a.dat, are you sure?",
                                           "Sorry! Could not delete the file."}));
    QCOMPARE(boxes().boxes().back().caption, QStringLiteral("Error"));
    QCOMPARE(boxes().boxes().back().icon, BoxRequest::Icon::Error);
    QCOMPARE(imported->captions(), QStringList{"a.dat"});
    // The failed delete leaves the row listed and highlighted.
    QCOMPARE(imported->highlightedNames(), QStringList{"a.dat"});
    QVERIFY(QFile::exists(workspace().filePath(QStringLiteral("Import/a.dat"))));
}

void TestFileOperations::saveAs_copiesWithBusyCursorOnListsPage_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<QString>("outcome");
    // Three outcomes for each list: saved, dialog cancelled, and a target that already exists.
    for (const FolderList& folderList : folderLists) {
        for (const char* outcome : {"saved", "cancelled", "target exists"})
            QTest::addRow("%s, %s", folderList.tag, outcome) << folderList << outcome;
    }
}

void TestFileOperations::saveAs_copiesWithBusyCursorOnListsPage()
{
    QFETCH(FolderList, folderList);
    QFETCH(QString, outcome);
    const QDateTime written(QDate(2020, 2, 2), QTime(2, 2, 2));
    workspace().createFile(folderList.file(QStringLiteral("a.dat")), "data of a", written);
    // The target is in another folder, with another name and extension.
    const QString target = workspace().filePath(QStringLiteral("saved/a copy.TXT"));
    if (outcome == u"target exists")
        workspace().createFile(QStringLiteral("saved/a copy.TXT"), "old");
    else
        workspace().createDir(QStringLiteral("saved"));
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);
    clickRow(view, QStringLiteral("a.dat"));

    QStringList busySheets;
    // Records which of the three pages show the wait cursor at the moment any box appears.
    boxes().whenShown = [&](const BoxRequest&) {
        for (const QLatin1StringView sheet :
             {names::gatherPage, names::selectPage, names::combinePage}) {
            if (control<QWidget>(sheet)->cursor().shape() == Qt::WaitCursor)
                busySheets += sheet;
        }
    };
    // No path means the save dialog is cancelled.
    boxes().queueFile(outcome == u"cancelled" ? std::nullopt : std::optional(target));
    QVERIFY(triggerPopupEntry(view, folderList.saveEntry));
    boxes().whenShown = nullptr;

    // Exactly one save dialog, proposing the row's own name.
    QCOMPARE(boxes().dialogs().size(), size_t(1));
    QCOMPARE(boxes().dialogs().front().startFileName, QStringLiteral("a.dat"));
    // Whatever the outcome, the list's page no longer shows the wait cursor.
    QCOMPARE(control<QWidget>(folderList.page)->cursor().shape(), Qt::ArrowCursor);
    if (outcome == u"saved") {
        QVERIFY(boxes().boxes().empty());
        QCOMPARE(TestFolder::contents(target), QByteArray("data of a"));
        // A copy as is: it gets a date of its own, not the source's.
        QVERIFY(QFileInfo(target).lastModified() != written);
        const auto* copier = control<orva::TQuorinCopyFile>(names::saveAsCopier);
        QCOMPARE(copier->CopyMode(), orva::TQuorinCopyFile::cmAsIs);
        // The window's copier is set to copy as is, without the source's attributes.
        QVERIFY(!copier->SameAttributes());
    } else if (outcome == u"cancelled") {
        QVERIFY(boxes().boxes().empty());
        // Nothing is written when the dialog is cancelled.
        QCOMPARE(namesIn(workspace().filePath(QStringLiteral("saved"))), QStringList());
    } else {
        QCOMPARE(boxes().texts(), QStringList{"Copy failed!"});
        QCOMPARE(boxes().boxes().front().caption, QStringLiteral("Orvamgr"));
        QCOMPARE(boxes().boxes().front().icon, BoxRequest::Icon::None);
        // The failure box appears while only the list's own page shows the wait cursor.
        QCOMPARE(busySheets, QStringList{folderList.page});
        // The existing target keeps its old contents.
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
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    workspace().createFile(QStringLiteral("Import/b.dat"), "b");
    const QByteArray store = "[Imported]\r\na.dat=First\r\nb.dat=Second\r\n";
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), store);
    QVERIFY(startOn());
    FileListView* imported = list(names::importedList);
    clickRow(imported, QStringLiteral("b.dat"));

    namespace dialogNames = names::descriptionDialog;
    QStringList shown;
    // Runs when the dialog opens modally. It records the dialog's object name and the name and
    // description it shows, then replaces the description with "Changed" and ends with Enter for
    // OK or Escape for Cancel.
    const auto answerer = whenModalShown([&](QWidget* dialog) {
        auto* description = dialog->findChild<QLineEdit*>(dialogNames::descriptionEdit);
        shown << dialog->objectName()
              << dialog->findChild<QLineEdit*>(dialogNames::nameEdit)->text()
              << description->text();
        description->selectAll();
        QTest::keyClicks(description, QStringLiteral("Changed"));
        QTest::keyClick(description, static_cast<Qt::Key>(key));
    });
    QVERIFY(triggerPopupEntry(imported, names::editDescriptionAction));

    // The dialog is the description dialog, opened on b.dat with its stored description.
    QCOMPARE(shown, QStringList({dialogNames::dialog, "b.dat", "Second"}));
    QVERIFY(!program().descDlg().isVisible());
    // Row 1 is b.dat; the row and the store change only on OK.
    QCOMPARE(imported->row(1)->text(3),
             changed ? QStringLiteral("Changed") : QStringLiteral("Second"));
    QCOMPARE(describedAs(workspace(), QStringLiteral("b.dat")),
             changed ? QStringLiteral("Changed") : QStringLiteral("Second"));
    if (!changed)
        QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("ORVAMGR.INI"))), store);
    QVERIFY(boxes().boxes().empty());
}

void TestFileOperations::editDescription_storeNotWritten_reportsAndRowKeepsOld()
{
    workspace().createFile(QStringLiteral("Import/a.dat"), "a");
    const QString store =
        workspace().createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\na.dat=First\r\n");
    // The store is read-only, so OK in the dialog leads to a failed write.
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QVERIFY(startOn());
    FileListView* imported = list(names::importedList);
    clickRow(imported, QStringLiteral("a.dat"));

    const auto answerer = whenModalShown([&](QWidget* dialog) {
        auto* description =
            dialog->findChild<QLineEdit*>(names::descriptionDialog::descriptionEdit);
        description->selectAll();
        QTest::keyClicks(description, QStringLiteral("Changed"));
        QTest::keyClick(description, Qt::Key_Return);
    });
    QVERIFY(triggerPopupEntry(imported, names::editDescriptionAction));

    QCOMPARE(boxes().texts(), QStringList{QStringLiteral("Unable to write to %1.").arg(store)});
    // The row and the store keep the old description after the failed write.
    QCOMPARE(imported->row(0)->text(3), QStringLiteral("First"));
    QCOMPARE(describedAs(workspace(), QStringLiteral("a.dat")), QStringLiteral("First"));
}

void TestFileOperations::popupCommands_withoutSelectedRow_doNothing_data()
{
    QTest::addColumn<FolderList>("folderList");
    // Each row's tag is the entry's object name.
    for (const FolderList& folderList : folderLists) {
        for (const QLatin1StringView entry : {folderList.saveEntry, folderList.deleteEntry})
            QTest::newRow(entry.data()) << folderList;
    }
    // Edit description exists only for the imported list, so it gets a single row.
    QTest::newRow(names::editDescriptionAction.data()) << importedFolderList;
}

void TestFileOperations::popupCommands_withoutSelectedRow_doNothing()
{
    QFETCH(FolderList, folderList);
    workspace().createFile(folderList.file(QStringLiteral("a.dat")), "a");
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);
    QCOMPARE(view->rowCount(), 1);
    // The list has a row, but none of its rows is selected.
    QVERIFY(!view->selectedRow());
    const auto before = folderState(workspace().path());

    bool dialogShown = false;
    // Catches any modal dialog and closes it with Escape, so a dialog that did open is recorded
    // and closed.
    const auto answerer = whenModalShown([&](QWidget* dialog) {
        dialogShown = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The entry is found by the current row's data tag.
    QVERIFY(triggerPopupEntry(view, QString::fromUtf8(QTest::currentDataTag())));

    QVERIFY(!dialogShown);
    QVERIFY(boxes().boxes().empty());
    QVERIFY(boxes().dialogs().empty());
    // Nothing happens: no dialog, box or file dialog, and the workspace and row count are as
    // before.
    QCOMPARE(folderState(workspace().path()), before);
    QCOMPARE(view->rowCount(), 1);
}

QTEST_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
