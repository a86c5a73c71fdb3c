/*
 * Tests StoredFiles, which deletes, renames and describes files in a workspace's Import or Export
 * folder and keeps the DescriptionStore entries in step. StoredFixture builds a workspace with two
 * imported files carrying descriptions and one combined file. Each test runs commands through it,
 * then checks folder contents and the raw store bytes. Refused commands report a user error,
 * compared against the messages functions, and must leave files and store bytes as they were.
 * Names built from raw bytes cover file names that are not valid UTF-8.
 */
#include "common/HostileNames.h"
#include "common/WorkspaceFixture.h"
#include "core/DescriptionStore.h"
#include "core/Messages.h"
#include "core/StoredFiles.h"
#include "core/UserError.h"

#include <QDir>
#include <QTest>

using namespace orva;

namespace {

struct StoredFixture : WorkspaceFixture {
    // Runs before the two StoredFiles members and the base fixture are destroyed, clearing
    // whatever a test left under the folder.
    ~StoredFixture() { removeEverythingBelow(folder.path()); }
    // Base classes are built before members, so the workspace both members use already exists
    // here.
    StoredFiles imported{workspace, StoredFiles::Folder::Imported};
    StoredFiles combined{workspace, StoredFiles::Folder::Combined};
    StoredFixture()
    {
        folder.createFile("Import/jan.dat", "january");
        folder.createFile("Import/feb.dat", "february");
        folder.createFile("Export/result.dat", "result");
        // The jan.dat entry is written before the feb.dat one. Later tests compare the exact store
        // bytes, which depend on this order.
        DescriptionStore store(workspace.storePath());
        store.write("jan.dat", "January figures");
        store.write("feb.dat", "February figures");
    }
    QString description(const QString& name) const
    {
        // A new DescriptionStore is opened on each call, so it reads whatever the commands have
        // written by then.
        return DescriptionStore(workspace.storePath()).read(name);
    }
    QStringList files(const QString& sub) const { return entries(sub); }
};

} // namespace

class TestStoredFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void remove_deletesFileAndKeepsDescription();
    void remove_failure_reportsAndKeepsEverything_data();
    void remove_failure_reportsAndKeepsEverything();
    void rename_imported_movesDescription_data();
    void rename_imported_movesDescription();
    void rename_sameText_doesNothing();
    void rename_refused_keepsFileAndStore_data();
    void rename_refused_keepsFileAndStore();
    void rename_combined_touchesNoDescription();
    void describe_replacesDescription();
    void commands_nameInOtherCase_actOnHeldFile();
    void commands_namesAsBytes_actOnTheNamedFileOnly();
    void rename_storeWriteFails_putsFileBack();
    void rename_noEntryForOldName_keepsEntryOfNewName();
    void describe_refused_writesNothing_data();
    void describe_refused_writesNothing();
};

void TestStoredFiles::remove_deletesFileAndKeepsDescription()
{
    StoredFixture fixture;
    // Deleting a file leaves its description entry in the store.
    fixture.imported.remove("jan.dat");
    QCOMPARE(fixture.files("Import"), QStringList{"feb.dat"});
    QCOMPARE(fixture.description("jan.dat"), QStringLiteral("January figures"));
    fixture.combined.remove("result.dat");
    QVERIFY(fixture.files("Export").isEmpty());
}

void TestStoredFiles::remove_failure_reportsAndKeepsEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "gone.dat";
    // The name climbs out of the folder to a file that exists, yet it must be refused like a
    // missing name. The store file must survive.
    QTest::newRow("outside the folder") << "../ORVAMGR.INI";
    QTest::newRow("hidden") << ".hidden";
}

void TestStoredFiles::remove_failure_reportsAndKeepsEverything()
{
    QFETCH(QString, name);
    StoredFixture fixture;
    // The dot-file exists, so refusing ".hidden" comes from the name, not from absence.
    fixture.folder.createFile("Import/.hidden", "h");
    QCOMPARE(userErrorOf([&] { fixture.imported.remove(name); }), messages::deleteFailed());
    QCOMPARE(fixture.files("Import"), QStringList({".hidden", "feb.dat", "jan.dat"}));
    QVERIFY(QFile::exists(fixture.workspace.storePath()));
}

void TestStoredFiles::rename_imported_movesDescription_data()
{
    QTest::addColumn<QString>("newName");
    QTest::newRow("other name") << "january.dat";
    // A case-only change must also rename both the file and its entry.
    QTest::newRow("letter case only") << "JAN.dat";
}

void TestStoredFiles::rename_imported_movesDescription()
{
    QFETCH(QString, newName);
    StoredFixture fixture;
    QVERIFY(fixture.imported.rename("jan.dat", newName, "January figures"));
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", newName}));
    QCOMPARE(TestFolder::contents(fixture.folder.filePath("Import/" + newName)),
             QByteArray("january"));
    QCOMPARE(fixture.description(newName), QStringLiteral("January figures"));
    // The entry is renamed in place and keeps its position ahead of feb.dat.
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()),
             QByteArray("[Imported]\r\n") + newName.toUtf8() +
                 "=January figures\r\nfeb.dat=February figures\r\n");
}

void TestStoredFiles::rename_sameText_doesNothing()
{
    StoredFixture fixture;
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    // An unchanged name returns false without touching the file or the store.
    QVERIFY(!fixture.imported.rename("jan.dat", "jan.dat", "whatever"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", "jan.dat"}));
}

void TestStoredFiles::rename_refused_keepsFileAndStore_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("message");
    const QString failed = messages::renameFailed();
    QTest::newRow("onto another file") << "jan.dat"
                                       << "feb.dat" << failed;
    QTest::newRow("onto another file in other case") << "jan.dat"
                                                     << "FEB.DAT" << failed;
    QTest::newRow("file vanished") << "gone.dat"
                                   << "new.dat" << failed;
    // Names with a folder part, empty names, ".." and line breaks are refused before anything on
    // disk is touched.
    QTest::newRow("into another folder")
        << "jan.dat"
        << "../jan.dat" << messages::notAPlainFileName("../jan.dat");
    QTest::newRow("empty") << "jan.dat"
                           << "" << messages::notAPlainFileName("");
    QTest::newRow("dot dot") << "jan.dat"
                             << ".." << messages::notAPlainFileName("..");
    QTest::newRow("line break") << "jan.dat"
                                << "a\nb" << messages::notAPlainFileName("a\nb");
    // These names are plain, but the store could not hold them as keys, matching the rules
    // ProfileText::canWrite enforces.
    QTest::newRow("equals sign") << "jan.dat"
                                 << "a=b.dat"
                                 << messages::nameNotKept("a=b.dat", StoreNameProblem::HasEquals);
    QTest::newRow("reads as a section")
        << "jan.dat"
        << "[x].dat" << messages::nameNotKept("[x].dat", StoreNameProblem::ReadsAsSection);
    QTest::newRow("not UTF-8") << "jan.dat" << nameOfBytes("\xff.dat")
                               << messages::nameNotKept(nameOfBytes("\xff.dat"),
                                                        StoreNameProblem::NotUtf8);
}

void TestStoredFiles::rename_refused_keepsFileAndStore()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QString, message);
    StoredFixture fixture;
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    QCOMPARE(userErrorOf([&] { fixture.imported.rename(oldName, newName, "d"); }), message);
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", "jan.dat"}));
    QCOMPARE(TestFolder::contents(fixture.folder.filePath("Import/feb.dat")),
             QByteArray("february"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
}

void TestStoredFiles::rename_combined_touchesNoDescription()
{
    StoredFixture fixture;
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    // Combined files have no store entries, so the store bytes stay unchanged.
    QVERIFY(fixture.combined.rename("result.dat", "final.dat", QString()));
    QCOMPARE(fixture.files("Export"), QStringList{"final.dat"});
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
    fixture.folder.createFile("Export/other.dat", "o");
    // An Export file already holding the target name is refused and keeps its contents.
    QCOMPARE(userErrorOf([&] { fixture.combined.rename("final.dat", "other.dat", QString()); }),
             messages::renameFailed());
    QCOMPARE(TestFolder::contents(fixture.folder.filePath("Export/other.dat")), QByteArray("o"));
    // Combined files have no descriptions, so any plain name will do.
    QVERIFY(fixture.combined.rename("final.dat", "[a=b].dat", QString()));
    QCOMPARE(fixture.files("Export"), QStringList({"[a=b].dat", "other.dat"}));
}

void TestStoredFiles::describe_replacesDescription()
{
    StoredFixture fixture;
    fixture.imported.describe("jan.dat", "Edited");
    // The stored entry is found in any letter case.
    QCOMPARE(fixture.description("JAN.DAT"), QStringLiteral("Edited"));
    QCOMPARE(fixture.description("feb.dat"), QStringLiteral("February figures"));
}

void TestStoredFiles::commands_nameInOtherCase_actOnHeldFile()
{
    StoredFixture fixture;
    // heldName returns the name as it is spelled on disk.
    QCOMPARE(fixture.imported.heldName("JAN.DAT"), std::optional<QString>("jan.dat"));
    fixture.imported.describe("JAN.DAT", "Edited");
    fixture.imported.remove("Feb.DAT");
    QCOMPARE(fixture.files("Import"), QStringList{"jan.dat"});
    // The description is written under the stored spelling jan.dat. Deleting Feb.DAT keeps its
    // entry, like any other delete.
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()),
             QByteArray("[Imported]\r\njan.dat=Edited\r\nfeb.dat=February figures\r\n"));
    // The old name may be given in another case; the file and its description both move.
    QVERIFY(fixture.imported.rename("JAN.dat", "march.dat", "Edited"));
    QCOMPARE(fixture.files("Import"), QStringList{"march.dat"});
    QCOMPARE(fixture.description("march.dat"), QStringLiteral("Edited"));
}

void TestStoredFiles::commands_namesAsBytes_actOnTheNamedFileOnly()
{
    StoredFixture fixture;
    const QString importDir = fixture.folder.filePath("Import");
    const QString notUtf8 = nameOfBytes("\xff.dat");
    const QString replacement = nameOfBytes("\xef\xbf\xbd.dat");
    QVERIFY(createNamedFile(importDir, notUtf8, "not utf-8"));
    QVERIFY(createNamedFile(importDir, replacement, "replacement"));
    // The two byte names must stay distinct QStrings, or a command on one could land on the other.
    QVERIFY(notUtf8 != replacement);

    fixture.imported.describe(replacement, "Replacement");
    QCOMPARE(fixture.description(replacement), QStringLiteral("Replacement"));
    // Describing the replacement-named file gives no description to the other name.
    QCOMPARE(fixture.description(notUtf8), QString());
    fixture.imported.remove(notUtf8);
    QCOMPARE(namedFileContents(importDir, replacement), QByteArray("replacement"));
    // Only the named file is deleted; an empty result is expected for the name that no longer
    // exists.
    QCOMPARE(namedFileContents(importDir, notUtf8), QByteArray());
    // A second delete of the same name fails because the file is gone.
    QCOMPARE(userErrorOf([&] { fixture.imported.remove(notUtf8); }), messages::deleteFailed());

    // A file the store cannot name may still take a name it can.
    QVERIFY(createNamedFile(importDir, notUtf8, "again"));
    // Renaming to a name the store can hold succeeds even though the old name could never have had
    // an entry.
    QVERIFY(fixture.imported.rename(notUtf8, "good.dat", QString()));
    QCOMPARE(namedFileContents(importDir, "good.dat"), QByteArray("again"));
    QCOMPARE(namedFileContents(importDir, replacement), QByteArray("replacement"));
    QCOMPARE(fixture.description(replacement), QStringLiteral("Replacement"));
}

void TestStoredFiles::rename_storeWriteFails_putsFileBack()
{
    StoredFixture fixture;
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    // With the store read-only, the rename's store write fails.
    QVERIFY(QFile::setPermissions(fixture.workspace.storePath(), QFile::ReadOwner));
    try {
        fixture.imported.rename("jan.dat", "january.dat", "January figures");
        QFAIL("the rename did not fail");
    } catch (const Error& error) {
        QCOMPARE(error.message(), messages::unableToWrite(fixture.workspace.storePath()));
    }
    // After that failure the file is back under its old name, with unchanged contents and an
    // unchanged store.
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", "jan.dat"}));
    QCOMPARE(TestFolder::contents(fixture.folder.filePath("Import/jan.dat")),
             QByteArray("january"));
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
}

void TestStoredFiles::rename_noEntryForOldName_keepsEntryOfNewName()
{
    // As after a rename whose store write failed: the old name's entry survives, the file is
    // under a name without entry, and the row of that name shows no description.
    StoredFixture fixture;
    fixture.folder.createFile("Import/stray.dat", "stray");
    fixture.imported.remove("jan.dat");
    // stray.dat has no entry, and the leftover jan.dat entry is kept rather than dropped as stale,
    // unlike ProfileText's rename row. The renamed file therefore takes over that description.
    QVERIFY(fixture.imported.rename("stray.dat", "JAN.DAT", QString()));
    QCOMPARE(fixture.description("jan.dat"), QStringLiteral("January figures"));
    QCOMPARE(fixture.files("Import"), QStringList({"feb.dat", "JAN.DAT"}));
}

void TestStoredFiles::describe_refused_writesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Missing names and names outside the folder both report noSuchFile with the name as given.
    QTest::newRow("no such file") << "gone.dat" << messages::noSuchFile("gone.dat");
    QTest::newRow("outside the folder")
        << "../ORVAMGR.INI" << messages::noSuchFile("../ORVAMGR.INI");
    QTest::newRow("equals sign") << "a=b.dat"
                                 << messages::nameNotKept("a=b.dat", StoreNameProblem::HasEquals);
    QTest::newRow("reads as a section")
        << "[x].dat" << messages::nameNotKept("[x].dat", StoreNameProblem::ReadsAsSection);
    QTest::newRow("not UTF-8") << nameOfBytes("\xfe.dat")
                               << messages::nameNotKept(nameOfBytes("\xfe.dat"),
                                                        StoreNameProblem::NotUtf8);
}

void TestStoredFiles::describe_refused_writesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    StoredFixture fixture;
    // Files that other programs put there.
    for (const QString& placed :
         {QStringLiteral("a=b.dat"), QStringLiteral("[x].dat"), nameOfBytes("\xfe.dat")})
        QVERIFY(createNamedFile(fixture.folder.filePath("Import"), placed, "placed"));
    const QByteArray store = TestFolder::contents(fixture.workspace.storePath());
    QCOMPARE(userErrorOf([&] { fixture.imported.describe(name, "text"); }), message);
    // A refused describe leaves the store bytes exactly as they were.
    QCOMPARE(TestFolder::contents(fixture.workspace.storePath()), store);
}

QTEST_GUILESS_MAIN(TestStoredFiles)
#include "tst_storedfiles.moc"
