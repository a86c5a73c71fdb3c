// Every command of the folder lists acts on the file of the row the user chose, wherever that row
// moves: after an in-place edit (committed, cancelled or failed), after the list is filled anew,
// and when other programs change the folder meanwhile. Driven with the mouse and the keyboard;
// checked on the files and the description store on disk.

#include "WindowTest.h"
#include "core/Combine.h"
#include "core/Messages.h"
#include "platform/FileNames.h"
#include "ui/DescriptDlg.h"

#include <QLineEdit>
#include <QMenu>
#include <dirent.h>
#include <unistd.h>

using orva::Answer;
using orva::FileListView;

namespace {

// The names in a folder as the bytes on disk, in byte order; hidden ones included.
QList<QByteArray> bytesIn(const QString& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened yields an empty list, so the caller's comparison against the
    // expected names fails rather than this helper.
    if (!dir)
        return names;
    // readdir gives the raw name bytes, so a name that is not valid UTF-8 is kept exactly;
    // converting through QString here could make two different names look equal.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names += name;
    }
    ::closedir(dir);
    // Sorted by bytes, so the result does not depend on the order the directory returns entries
    // and can be compared with bytesList.
    std::sort(names.begin(), names.end());
    return names;
}

// Turns expected names into the same byte-sorted UTF-8 form that bytesIn returns; for example
// {"r3.dat", "r1.dat"} becomes {"r1.dat", "r3.dat"}.
QList<QByteArray> bytesList(const QStringList& names)
{
    QList<QByteArray> result;
    for (const QString& name : names)
        result += name.toUtf8();
    std::sort(result.begin(), result.end());
    return result;
}

// The lines of the description store, in byte order: which entries it holds, not where.
QList<QByteArray> storeLines(const QByteArray& store)
{
    // The '\r' before each '\n' stays in each line, so line endings must match as well; sorting
    // makes only the set of lines count, not their order.
    QList<QByteArray> lines = store.split('\n');
    std::sort(lines.begin(), lines.end());
    return lines;
}

QList<QByteArray> storeLinesOf(const TestFolder& workspace)
{
    // The store is read from the workspace root, whichever list's folder a test uses.
    return storeLines(TestFolder::contents(workspace.filePath(QStringLiteral("ORVAMGR.INI"))));
}

// Writes a file named by its exact bytes, as another program would.
void writeFile(const QString& folder, const QByteArray& name, const QByteArray& contents)
{
    // The path is built from bytes, not from a QString, so a name such as the byte FF one reaches
    // the file system unchanged.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    FILE* out = std::fopen(path.constData(), "wb");
    // QVERIFY returns from this helper only, so after a failure the caller carries on with the
    // file missing.
    QVERIFY(out);
    // A short write would leave contents that no longer match the data the caller compares
    // against.
    QCOMPARE(std::fwrite(contents.constData(), 1, size_t(contents.size()), out),
             size_t(contents.size()));
    std::fclose(out);
}

// Removes every file of a folder by its exact bytes, which the temporary folder's own clean-up
// cannot name, when it goes.
class RemovedByBytes {
public:
    explicit RemovedByBytes(QString folder)
        : m_folder(std::move(folder))
    {
    }
    // Runs when the owning local goes out of scope, including after a failed check, and unlinks
    // each name by its bytes.
    ~RemovedByBytes()
    {
        for (const QByteArray& name : bytesIn(m_folder))
            ::unlink((QFile::encodeName(m_folder) + '/' + name).constData());
    }
    // Copying is deleted because two copies would each try to unlink the same files.
    RemovedByBytes(const RemovedByBytes&) = delete;
    RemovedByBytes& operator=(const RemovedByBytes&) = delete;

private:
    QString m_folder;
};

QByteArray contentsOf(const QString& folder, const QByteArray& name)
{
    QByteArray contents;
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    FILE* in = std::fopen(path.constData(), "rb");
    // Returns the text "(missing)" instead of an empty array, so in a failure message a vanished
    // file reads differently from an empty one.
    if (!in)
        return "(missing)";
    char buffer[256];
    // Reads 256-byte chunks until fread returns 0, which happens at end of file or on a read
    // error.
    while (const size_t got = std::fread(buffer, 1, sizeof buffer, in))
        contents.append(buffer, qsizetype(got));
    std::fclose(in);
    return contents;
}

// The store text for startWithFourFiles, with one [Imported] description per file; tests compare
// the store on disk with it, or with an edited copy of it, after each command.
const QByteArray fourDescribed = "[Imported]\r\nr1.dat=One\r\nr2.dat=Two\r\nr3.dat=Three\r\n"
                                 "r4.dat=Four\r\n";

} // namespace

class TestChosenFile : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void editThenDelete_deletesOnlyTheChosenFile_data();
    void editThenDelete_deletesOnlyTheChosenFile();

    void editDescription_afterRename_describesTheRenamedFile();

    void fileGoneMeanwhile_commandSaysSo_writesNothing_showsFolderAnew_data();
    void fileGoneMeanwhile_commandSaysSo_writesNothing_showsFolderAnew();
    void otherProgramsChanges_showWithinASecond_keepHighlight_data();
    void otherProgramsChanges_showWithinASecond_keepHighlight();
    void otherProgramsChanges_waitForOpenEditor();

    void namesNotValidUtf8_eachRowActsOnItsOwnFile_data();
    void namesNotValidUtf8_eachRowActsOnItsOwnFile();

    void selectPage_editedCaptions_combineReadsTheChosenFiles_data();
    void selectPage_editedCaptions_combineReadsTheChosenFiles();

private:
    // Four files r1.dat to r4.dat in the list's folder, each described in the store, and the
    // window shown on the list's page.
    [[nodiscard]] bool startWithFourFiles(const FolderList& folderList);
    // Opens the list's popup menu with the context-menu key and picks an entry by its access key.
    [[nodiscard]] bool chooseWithMenuKey(FileListView* list, Qt::Key accessKey);
};

bool TestChosenFile::startWithFourFiles(const FolderList& folderList)
{
    // Each file holds its own name as its contents, so the four files differ on disk.
    for (const char* name : {"r1.dat", "r2.dat", "r3.dat", "r4.dat"})
        workspace().createFile(folderList.file(QLatin1String(name)), name);
    workspace().createFile(QStringLiteral("ORVAMGR.INI"), fourDescribed);
    // The files and the store are written before the window starts, so the first fill of the list
    // already shows them.
    return startOn(folderList.page);
}

bool TestChosenFile::chooseWithMenuKey(FileListView* list, Qt::Key accessKey)
{
    // The window system turns the key into a context-menu event of the keyboard.
    list->setFocus();
    requestPopup(list, QContextMenuEvent::Keyboard);
    QMenu* popup = list->popupMenu();
    // Returns false if the popup does not appear before qWaitFor's default timeout; callers wrap
    // this call in QVERIFY.
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return false;
    QTest::keyClick(popup, accessKey);
    // A popup still visible after the key means that no entry took the access key.
    return !popup->isVisible();
}

void TestChosenFile::editThenDelete_deletesOnlyTheChosenFile_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("endKey");
    QTest::addColumn<QString>("nameAfterEdit"); // of the chosen file
    QTest::addColumn<QStringList>("errors");    // shown by the edit

    // Only the failing rename rows expect this message; every other row expects no box at all.
    const QStringList failed = {orva::messages::renameFailed()};
    for (const FolderList& folderList : folderLists) {
        const char* tag = folderList.tag;
        // With r1.dat to r4.dat listed, renaming the second row to "zz.dat" moves it to last place
        // and "a.dat" moves it to first, so the later delete must follow the row rather than its
        // old position.
        QTest::addRow("%s, renamed to sort last", tag)
            << folderList << "zz.dat" << int(Qt::Key_Return) << "zz.dat" << QStringList();
        QTest::addRow("%s, renamed to sort first", tag)
            << folderList << "a.dat" << int(Qt::Key_Return) << "a.dat" << QStringList();
        QTest::addRow("%s, letter case only", tag)
            << folderList << "R2.DAT" << int(Qt::Key_Return) << "R2.DAT" << QStringList();
        QTest::addRow("%s, edit left unchanged", tag)
            << folderList << "r2.dat" << int(Qt::Key_Return) << "r2.dat" << QStringList();
        QTest::addRow("%s, edit cancelled", tag)
            << folderList << "zz.dat" << int(Qt::Key_Escape) << "r2.dat" << QStringList();
        QTest::addRow("%s, rename fails onto a later file", tag)
            << folderList << "r4.dat" << int(Qt::Key_Return) << "r2.dat" << failed;
        // R1.DAT is expected to fail against r1.dat, whereas R2.DAT on the file itself succeeds,
        // so a clash is found despite the different letter case.
        QTest::addRow("%s, rename fails onto an earlier file", tag)
            << folderList << "R1.DAT" << int(Qt::Key_Return) << "r2.dat" << failed;
    }
}

void TestChosenFile::editThenDelete_deletesOnlyTheChosenFile()
{
    QFETCH(FolderList, folderList);
    QFETCH(QString, typed);
    QFETCH(int, endKey);
    QFETCH(QString, nameAfterEdit);
    QFETCH(QStringList, errors);
    QVERIFY(startWithFourFiles(folderList));
    FileListView* view = list(folderList.list);

    clickRow(view, QStringLiteral("r2.dat"));
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit* editor = openEditor(view);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    // endKey is either Return, which commits the edit, or Escape, which cancels it.
    QTest::keyClick(editor, static_cast<Qt::Key>(endKey));
    QTRY_VERIFY(!view->isEditingCaption());
    QCOMPARE(boxes().texts(), errors);

    // The chosen row alone is highlighted, at its new place.
    QCOMPARE(view->selectedItems().size(), 1);
    QCOMPARE(view->selectedRow()->text(0), nameAfterEdit);
    QCOMPARE(view->currentItem(), view->selectedRow());

    // Earlier boxes are dropped so that the comparison after the delete sees only the delete
    // question.
    boxes().forget();
    // The queued Yes answers the question that the delete command asks.
    boxes().queueAnswer(Answer::Yes);
    QVERIFY(chooseWithMenuKey(view, Qt::Key_D));

    QCOMPARE(boxes().texts(), QStringList{orva::messages::deleteQuestion(nameAfterEdit)});
    // Whatever name the edit left the chosen file with, the three other files remain and the
    // chosen one is gone.
    QCOMPARE(bytesIn(workspace().filePath(folderList.folder)),
             bytesList({"r1.dat", "r3.dat", "r4.dat"}));
    QCOMPARE(view->captions(), QStringList({"r1.dat", "r3.dat", "r4.dat"}));
    // The description went with the renamed file and stays when it is deleted; no other changed.
    QByteArray store = fourDescribed;
    // Only the imported list's store entry follows a rename: after renaming to zz.dat the line
    // r2.dat=Two becomes zz.dat=Two, while a cancelled or failed edit leaves r2.dat=Two as it was.
    if (folderList.list == names::importedList && nameAfterEdit != u"r2.dat")
        store.replace("r2.dat=Two", nameAfterEdit.toUtf8() + "=Two");
    QCOMPARE(storeLinesOf(workspace()), storeLines(store));
}

void TestChosenFile::editDescription_afterRename_describesTheRenamedFile()
{
    QVERIFY(startWithFourFiles(importedFolderList));
    FileListView* imported = list(names::importedList);
    clickRow(imported, QStringLiteral("r2.dat"));
    QTest::keyClick(imported, Qt::Key_F2);
    QVERIFY(openEditor(imported));
    openEditor(imported)->selectAll();
    QTest::keyClicks(openEditor(imported), QStringLiteral("zz.dat"));
    QTest::keyClick(openEditor(imported), Qt::Key_Return);
    QTRY_VERIFY(!imported->isEditingCaption());

    namespace dialogNames = names::descriptionDialog;
    QStringList shown;
    // whenModalShown runs the lambda when the description dialog opens modally; the object it
    // returns is held in answerer until the test returns.
    const auto answerer = whenModalShown([&](QWidget* dialog) {
        auto* description = dialog->findChild<QLineEdit*>(dialogNames::descriptionEdit);
        // Records the name and description that the dialog opened with before anything is typed.
        shown << dialog->findChild<QLineEdit*>(dialogNames::nameEdit)->text()
              << description->text();
        description->selectAll();
        QTest::keyClicks(description, QStringLiteral("Renamed"));
        QTest::keyClick(description, Qt::Key_Return);
    });
    QVERIFY(chooseWithMenuKey(imported, Qt::Key_E));

    // The dialog must show the new name zz.dat together with the description Two, which belonged
    // to r2.dat.
    QCOMPARE(shown, QStringList({"zz.dat", "Two"}));
    QByteArray store = fourDescribed;
    store.replace("r2.dat=Two", "zz.dat=Renamed");
    QCOMPARE(storeLinesOf(workspace()), storeLines(store));
    // section(u'|', 3) takes the row's texts from the fourth '|'-separated field to the end, the
    // description column here.
    QCOMPARE(rowTexts(imported->rowNamed(QStringLiteral("zz.dat"))).section(u'|', 3),
             QStringLiteral("Renamed"));
    QCOMPARE(rowTexts(imported->rowNamed(QStringLiteral("r3.dat"))).section(u'|', 3),
             QStringLiteral("Three"));
    // No message box may appear during the rename or the description edit.
    QVERIFY(boxes().boxes().empty());
}

void TestChosenFile::fileGoneMeanwhile_commandSaysSo_writesNothing_showsFolderAnew_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<QString>("command");
    // When another program renames the chosen file: while the popup menu is open, while the
    // question or the dialog of the command shows, or while the caption is being edited.
    QTest::addColumn<QString>("when");
    QTest::addColumn<QStringList>("messages");

    // Each row expects the noSuchFile message for r2.dat; the delete row with the question shown
    // expects the question, answered Yes, and then that message.
    const QStringList gone = {orva::messages::noSuchFile(QStringLiteral("r2.dat"))};
    const QStringList askedThenGone = {orva::messages::deleteQuestion(QStringLiteral("r2.dat")),
                                       gone.first()};
    for (const FolderList& folderList : folderLists) {
        const char* tag = folderList.tag;
        QTest::addRow("%s, Delete, menu open", tag)
            << folderList << QString(folderList.deleteEntry) << "menu" << gone;
        QTest::addRow("%s, Delete, question shown", tag)
            << folderList << QString(folderList.deleteEntry) << "asked" << askedThenGone;
        QTest::addRow("%s, Save As, menu open", tag)
            << folderList << QString(folderList.saveEntry) << "menu" << gone;
        // An empty command marks the F2 path, which uses no menu entry.
        QTest::addRow("%s, rename (F2), editor open", tag)
            << folderList << QString() << "editing" << gone;
    }
    // Edit Description is checked on the imported list only.
    QTest::addRow("Edit Description, menu open")
        << importedFolderList << QString(names::editDescriptionAction) << "menu" << gone;
    QTest::addRow("Edit Description, dialog shown")
        << importedFolderList << QString(names::editDescriptionAction) << "asked" << gone;
}

void TestChosenFile::fileGoneMeanwhile_commandSaysSo_writesNothing_showsFolderAnew()
{
    QFETCH(FolderList, folderList);
    QFETCH(QString, command);
    QFETCH(QString, when);
    QFETCH(QStringList, messages);
    QVERIFY(startWithFourFiles(folderList));
    FileListView* view = list(folderList.list);
    const QString folder = workspace().filePath(folderList.folder);
    bool renamed = false;
    // std::exchange lets the rename run at most once, although both the box hook and the dialog
    // hook may call it.
    const auto otherProgram = [&] {
        if (!std::exchange(renamed, true))
            QFile::rename(folder + QStringLiteral("/r2.dat"),
                          folder + QStringLiteral("/moved.dat"));
    };
    clickRow(view, QStringLiteral("r2.dat"));

    // Both answers are queued up front, Yes for a delete question and copy.dat for a Save As file
    // choice; a command that asks for neither leaves them unused.
    boxes().queueAnswer(Answer::Yes);
    boxes().queueFile(workspace().filePath(QStringLiteral("copy.dat")));
    // For "asked", the file is renamed as the question or the dialog shows, after the command has
    // already taken the chosen row.
    if (when == u"asked")
        boxes().whenShown = [&](const orva::BoxRequest&) { otherProgram(); };
    const auto describer = whenModalShown([&](QWidget* dialog) {
        if (when == u"asked")
            otherProgram();
        auto* description =
            dialog->findChild<QLineEdit*>(names::descriptionDialog::descriptionEdit);
        // Text is appended without selecting first, so any write would change the store; the final
        // store check shows that none happened.
        QTest::keyClicks(description, QStringLiteral(" changed"));
        QTest::keyClick(description, Qt::Key_Return);
    });
    if (when == u"editing") {
        QTest::keyClick(view, Qt::Key_F2);
    } else {
        requestPopup(view, QContextMenuEvent::Mouse);
        QMenu* popup = view->popupMenu();
        QVERIFY(QTest::qWaitFor([popup] { return popup->isVisible(); }));
        if (when == u"menu") {
            otherProgram();
            // Long enough for the change to show, were it shown under the open menu.
            QTest::qWait(600);
        }
        // Clicks the middle of the command's entry in the open popup.
        QTest::mouseClick(popup, Qt::LeftButton, {},
                          popup->actionGeometry(control<QAction>(command)).center());
    }
    if (when == u"editing") {
        QLineEdit* editor = openEditor(view);
        QVERIFY(editor);
        // The file is renamed while the editor is open, so the commit of new.dat meets a file that
        // is gone.
        otherProgram();
        QTest::qWait(600);
        // The open editor is left alone.
        QVERIFY(view->isEditingCaption());
        QCOMPARE(openEditor(view), editor);
        QVERIFY(view->captions().contains(QStringLiteral("r2.dat")));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("new.dat"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditingCaption());
    }
    // The hook captures locals of this function by reference, so it is cleared before they go out
    // of scope.
    boxes().whenShown = nullptr;

    QCOMPARE(boxes().texts(), messages);
    // The last box shown is the error, with the caption Error.
    QCOMPARE(boxes().boxes().back().caption, QStringLiteral("Error"));
    // moved.dat is there and new.dat is not, so neither the rename nor any other command wrote to
    // the folder.
    QCOMPARE(bytesIn(folder), bytesList({"moved.dat", "r1.dat", "r3.dat", "r4.dat"}));
    // No copy was made by Save As.
    QVERIFY(!QFile::exists(workspace().filePath(QStringLiteral("copy.dat"))));
    QCOMPARE(storeLinesOf(workspace()), storeLines(fourDescribed));
    // The list shows the folder as it is now; no row is highlighted in the gone one's stead.
    QCOMPARE(view->captions(), QStringList({"moved.dat", "r1.dat", "r3.dat", "r4.dat"}));
    QVERIFY(view->selectedItems().isEmpty());
}

void TestChosenFile::otherProgramsChanges_showWithinASecond_keepHighlight_data()
{
    QTest::addColumn<FolderList>("folderList");
    for (const FolderList& folderList : folderLists)
        QTest::newRow(folderList.tag) << folderList;
}

void TestChosenFile::otherProgramsChanges_showWithinASecond_keepHighlight()
{
    QFETCH(FolderList, folderList);
    QVERIFY(startWithFourFiles(folderList));
    FileListView* view = list(folderList.list);
    clickRow(view, QStringLiteral("r3.dat"));

    // Another program adds a file that sorts first and removes one.
    workspace().createFile(folderList.file(QStringLiteral("a.dat")), "added");
    QVERIFY(QFile::remove(workspace().filePath(folderList.file(QStringLiteral("r1.dat")))));

    const QStringList expected = {"a.dat", "r2.dat", "r3.dat", "r4.dat"};
    // Polls for up to 1500 ms, which gives the one second in the test's name some margin.
    QTRY_COMPARE_WITH_TIMEOUT(view->captions(), expected, 1500);
    // The highlight stays on r3.dat after the list is filled anew, and it is also the current row.
    QCOMPARE(view->highlightedNames(), QStringList{"r3.dat"});
    QCOMPARE(view->currentItem(), view->rowNamed(QStringLiteral("r3.dat")));

    // The highlighted row is the one the commands act on.
    boxes().queueAnswer(Answer::Yes);
    QVERIFY(chooseWithMenuKey(view, Qt::Key_D));
    // r3.dat is gone and the other three files remain, so the delete acted on the highlighted row.
    QCOMPARE(bytesIn(workspace().filePath(folderList.folder)),
             bytesList({"a.dat", "r2.dat", "r4.dat"}));
}

void TestChosenFile::otherProgramsChanges_waitForOpenEditor()
{
    QVERIFY(startWithFourFiles(importedFolderList));
    FileListView* imported = list(names::importedList);
    clickRow(imported, QStringLiteral("r2.dat"));
    QTest::keyClick(imported, Qt::Key_F2);
    QLineEdit* editor = openEditor(imported);
    QVERIFY(editor);
    // The folder gains a.dat while the editor is open; the 600 ms wait gives time for a refresh
    // that must not take place yet.
    workspace().createFile(QStringLiteral("Import/a.dat"), "added");
    QTest::qWait(600);
    QVERIFY(imported->isEditingCaption());
    QCOMPARE(openEditor(imported), editor);
    // While the edit lasts, the list still shows the four original rows without a.dat.
    QCOMPARE(imported->captions(), QStringList({"r1.dat", "r2.dat", "r3.dat", "r4.dat"}));

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("zz.dat"));
    QTest::keyClick(editor, Qt::Key_Return);
    // After the commit, the list shows both the rename and a.dat within 1500 ms.
    QTRY_COMPARE_WITH_TIMEOUT(imported->captions(),
                              QStringList({"a.dat", "r1.dat", "r3.dat", "r4.dat", "zz.dat"}), 1500);
    QCOMPARE(imported->highlightedNames(), QStringList{"zz.dat"});
    QCOMPARE(bytesIn(workspace().filePath(QStringLiteral("Import"))),
             bytesList({"a.dat", "r1.dat", "r3.dat", "r4.dat", "zz.dat"}));
}

void TestChosenFile::namesNotValidUtf8_eachRowActsOnItsOwnFile_data()
{
    QTest::addColumn<FolderList>("folderList");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QString>("command");

    // A byte that is no UTF-8, and the replacement character that decoders put in its place.
    const QByteArray invalid = "\xff.dat";
    const QByteArray replacement = "\xef\xbf\xbd.dat";
    for (const FolderList& folderList : folderLists) {
        // Each command runs once with each of the two names as the chosen one, so a mix-up in
        // either direction is caught.
        for (const char* command : {"delete", "save as", "rename", "edit unchanged"}) {
            QTest::addRow("%s, byte FF, %s", folderList.tag, command)
                << folderList << invalid << command;
            QTest::addRow("%s, U+FFFD, %s", folderList.tag, command)
                << folderList << replacement << command;
        }
    }
    // Combine is checked on the imported list only, going through the select and combine pages.
    QTest::newRow("byte FF, combined") << importedFolderList << invalid << "combine";
    QTest::newRow("U+FFFD, combined") << importedFolderList << replacement << "combine";
}

void TestChosenFile::namesNotValidUtf8_eachRowActsOnItsOwnFile()
{
    QFETCH(FolderList, folderList);
    QFETCH(QByteArray, chosen);
    QFETCH(QString, command);
    const QString folder = workspace().createDir(folderList.folder);
    const RemovedByBytes removed(folder);
    // The other file takes whichever of the two names is not chosen, so the folder always holds
    // both.
    const QByteArray other = chosen == "\xff.dat" ? "\xef\xbf\xbd.dat" : "\xff.dat";
    // One record each, so that a combine shows which file it read.
    const QByteArray chosenData(int(orva::recordSize), 'c');
    const QByteArray otherData(int(orva::recordSize), 'o');
    writeFile(folder, chosen, chosenData);
    writeFile(folder, other, otherData);
    QVERIFY(startOn(folderList.page));
    FileListView* view = list(folderList.list);

    // Two rows that read differently.
    const QString caption = orva::displayFileName(orva::decodeFileName(chosen));
    // The byte FF shows as the escape text \xff.dat and the real U+FFFD as the replacement
    // character, so the two rows read differently.
    const QStringList captions = {QStringLiteral("\\xff.dat"), QStringLiteral("\uFFFD.dat")};
    QStringList shown = view->captions();
    shown.sort();
    QCOMPARE(shown, captions);
    clickRow(view, caption);

    if (command == u"delete") {
        boxes().queueAnswer(Answer::Yes);
        QVERIFY(chooseWithMenuKey(view, Qt::Key_D));
        QCOMPARE(boxes().texts(), QStringList{orva::messages::deleteQuestion(caption)});
        // Only the other file remains, compared by its exact bytes.
        QCOMPARE(bytesIn(folder), QList<QByteArray>{other});
    } else if (command == u"combine") {
        showPage(names::selectPage);
        clickRow(list(names::availableList), caption);
        clickButton(names::selectButton);
        showPage(names::combinePage);
        QCOMPARE(list(names::combineList)->captions(), QStringList{caption});
        typeInto(names::resultNameEdit, QStringLiteral("R.DAT"));
        clickButton(names::combineButton);
        QCOMPARE(boxes().texts(), QStringList{orva::messages::operationComplete()});
        // The result is exactly the chosen file's single record, so the other file was not read.
        QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/R.DAT"))),
                 chosenData);
    } else if (command == u"save as") {
        const QString target = workspace().filePath(QStringLiteral("copy.dat"));
        boxes().queueFile(target);
        QVERIFY(chooseWithMenuKey(view, Qt::Key_S));
        QCOMPARE(TestFolder::contents(target), chosenData);
        QList<QByteArray> both = {chosen, other};
        std::sort(both.begin(), both.end());
        // Save As leaves both files in the folder under their original bytes.
        QCOMPARE(bytesIn(folder), both);
    } else {
        const bool unchanged = command == u"edit unchanged";
        QTest::keyClick(view, Qt::Key_F2);
        QLineEdit* editor = openEditor(view);
        QVERIFY(editor);
        // The edit starts from the caption as shown; what is typed is a plain name.
        QCOMPARE(editor->text(), caption);
        if (!unchanged) {
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("plain.dat"));
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditingCaption());
        // An unchanged commit must keep the original bytes and not write back the shown caption;
        // for the FF name the file keeps its FF byte.
        const QByteArray renamed = unchanged ? chosen : QByteArray("plain.dat");
        QList<QByteArray> expected = {renamed, other};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(bytesIn(folder), expected);
        // The contents show which file each name now belongs to.
        QCOMPARE(contentsOf(folder, renamed), chosenData);
        QCOMPARE(contentsOf(folder, other), otherData);
        QCOMPARE(view->highlightedNames(), QStringList{unchanged ? orva::decodeFileName(chosen)
                                                                 : QStringLiteral("plain.dat")});
    }
}

void TestChosenFile::selectPage_editedCaptions_combineReadsTheChosenFiles_data()
{
    QTest::addColumn<QString>("list"); // where the caption is edited
    QTest::addColumn<QString>("caption");
    for (const QLatin1StringView list : {names::availableList, names::selectedList}) {
        // The captions typed include paths that lead out of the folder, an absolute path, the
        // store's own path, the name c.dat that a listed file already has, and a new name.
        for (const char* caption :
             {"../ORVAMGR.INI", "../../elsewhere/secret.bin", "/etc/passwd", "c.dat", "z.dat"})
            QTest::addRow("%s, %s", list.data(), caption) << QString(list) << caption;
    }
}

void TestChosenFile::selectPage_editedCaptions_combineReadsTheChosenFiles()
{
    QFETCH(QString, list);
    QFETCH(QString, caption);
    const QByteArray c(int(orva::recordSize), 'c');
    const QByteArray d(int(orva::recordSize), 'd');
    workspace().createFile(QStringLiteral("Import/c.dat"), c);
    workspace().createFile(QStringLiteral("Import/d.dat"), d);
    // secret.bin and the store get contents unlike the records of c.dat and d.dat, so reading
    // either of them would change the result.
    workspace().createFile(QStringLiteral("elsewhere/secret.bin"), QByteArray(872, 's'));
    workspace().createFile(QStringLiteral("ORVAMGR.INI"),
                           "[Imported]\r\nd.dat=" + QByteArray(860, 'i') + "\r\n");
    QVERIFY(startOn(names::selectPage));
    FileListView* edited = this->list(list);
    FileListView* available = this->list(names::availableList);
    if (list == names::availableList)
        QVERIFY(editCaption(edited, 1, caption, Qt::Key_Return));
    // Rows 0 and 1 are both highlighted, so both files move to the selected list in one step.
    highlightRows(available, {0, 1});
    clickButton(names::selectButton);
    // In the selected list, the row to edit is found by its caption d.dat.
    if (list == names::selectedList)
        QVERIFY(editCaption(edited, this->list(names::selectedList)->captions().indexOf("d.dat"),
                            caption, Qt::Key_Return));
    // The edited caption is kept as it was typed, both in the selected list and in the combine
    // list.
    QVERIFY(this->list(names::selectedList)->captions().contains(caption));
    showPage(names::combinePage);
    QVERIFY(this->list(names::combineList)->captions().contains(caption));

    typeInto(names::resultNameEdit, QStringLiteral("R.DAT"));
    clickButton(names::combineButton);

    QCOMPARE(boxes().texts(), QStringList{orva::messages::operationComplete()});
    // The files the rows were listed with, in the order the list shows their captions.
    const QByteArray expected =
        this->list(names::combineList)->captions().first() == u"c.dat" ? c + d : d + c;
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/R.DAT"))), expected);
}

QTEST_MAIN(TestChosenFile)
#include "tst_chosenfile.moc"
