/*
 * Feeds orva file names as raw bytes to check that each command acts on exactly the file those
 * bytes name. The names tried are ones that are not UTF-8, ones that would break a line of the
 * description store, ones in other letter case and ones leading out of the Import folder. The
 * Workspace here passes arguments and names files as byte strings and clears its folder when
 * destroyed. Refusals are checked to leave the Import folder, the Export folder and the store as
 * they were.
 */
#include "OrvaRun.h"
#include "common/FileBytes.h"
#include "common/RemoveTree.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QTest>

// `orva` on names that other file managers confused: bytes that are not UTF-8 beside the
// replacement character that such bytes used to show as, names the description store gives a
// meaning, names in other letter case, and names that lead out of the Import folder.

namespace {

// One byte that is not valid UTF-8, used as a file name.
const QByteArray notUtf8 = "\xff.dat";
// The replacement character's UTF-8 bytes, which must stay distinct from the invalid byte.
const QByteArray replacement = "\xef\xbf\xbd.dat";

QByteArray records(int count, char fill)
{
    return QByteArray(count * 872, fill);
}

struct Workspace {
    TestFolder folder;
    Workspace() = default;
    // Members are destroyed after this body runs, so the tree is cleared while the TestFolder
    // still exists.
    ~Workspace() { removeEverythingBelow(folder.path()); }
    // Copying is disabled, so one Workspace alone clears its folder.
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    // Arguments go to runBytes as bytes, so a name that is not UTF-8 reaches orva as given.
    OrvaRun orva(const QList<QByteArray>& args) const
    {
        return OrvaRun::runBytes(QList<QByteArray>{"--workspace", folder.path().toUtf8()} + args);
    }
    // Joining as bytes keeps a name with an invalid byte pointing at the same file on disk.
    QByteArray path(const QByteArray& name) const { return folder.path().toUtf8() + '/' + name; }
    // Files are made and read by their bytes, whatever they are.
    void put(const QByteArray& name, const QByteArray& contents) const
    {
        QVERIFY(writeFileBytes(path(name), contents));
    }
    QByteArray contents(const QByteArray& name) const
    {
        // When readFileBytes gives no value the result is (none), which the tests compare against
        // to show a file is gone.
        return readFileBytes(path(name)).value_or("(none)");
    }
    QByteArray store() const { return contents("ORVAMGR.INI"); }
};

} // namespace

class TestHostileNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void list_showsNamesThatAreNotUtf8Distinctly();
    void commands_actOnTheFileOfTheBytesGiven();
    void newNameStoreCannotKeep_isRefusedBeforeAnythingChanges_data();
    void newNameStoreCannotKeep_isRefusedBeforeAnythingChanges();
    void describe_nameStoreCannotKeep_writesNothing();
    void rename_backOntoNameWithEntry_keepsTheEntry();
    void commands_nameInOtherCase_actOnHeldFile();
    void combine_inputNotHeldInImportFolder_failsAndLeavesNoResult_data();
    void combine_inputNotHeldInImportFolder_failsAndLeavesNoResult();
};

void TestHostileNames::list_showsNamesThatAreNotUtf8Distinctly()
{
    Workspace ws;
    QCOMPARE(ws.orva({"list", "imported"}).exitCode, 0); // makes the folders
    ws.put("Import/" + notUtf8, "a");
    ws.put("Import/" + replacement, "b");
    ws.put("Import/back\\slash.dat", "c");
    const OrvaRun list = ws.orva({"list", "imported"});
    QCOMPARE(list.exitCode, 0);
    QStringList names;
    // The name is the first tab-separated field of each row; sorting makes the check independent
    // of list order.
    for (const QString& line : list.out.split(u'\n', Qt::SkipEmptyParts))
        names += line.section(u'\t', 0, 0);
    names.sort();
    // The invalid byte shows as the text \xff, a real backslash is doubled so a name literally
    // holding \xff stays distinct, and the replacement character shows as itself.
    QCOMPARE(names, QStringList({QStringLiteral("\\xff.dat"), QStringLiteral("back\\\\slash.dat"),
                                 QStringLiteral("\uFFFD.dat")}));
    const OrvaRun json = ws.orva({"list", "imported", "--json"});
    // In JSON the escaped name's backslash is escaped once more.
    QVERIFY(json.out.contains(QStringLiteral("\"\\\\xff.dat\"")));
}

void TestHostileNames::commands_actOnTheFileOfTheBytesGiven()
{
    Workspace ws;
    QCOMPARE(ws.orva({"list", "imported"}).exitCode, 0);
    ws.put("Import/" + notUtf8, records(1, 'f'));
    ws.put("Import/" + replacement, records(1, 'r'));

    // Given the invalid byte, combine takes that file's records, not the replacement-named file's.
    QCOMPARE(ws.orva({"combine", "R.dat", notUtf8}).exitCode, 0);
    QCOMPARE(ws.contents("Export/R.dat"), records(1, 'f'));
    QCOMPARE(ws.orva({"save", "imported", notUtf8, ws.path("saved.dat")}).exitCode, 0);
    QCOMPARE(ws.contents("saved.dat"), records(1, 'f'));
    QCOMPARE(ws.orva({"describe", replacement, "Replacement"}).exitCode, 0);

    // Delete removes only the invalid-byte file; deleting it again fails with exit 1 and still
    // leaves the replacement-named file.
    QCOMPARE(ws.orva({"delete", "imported", notUtf8}).exitCode, 0);
    QCOMPARE(ws.contents("Import/" + notUtf8), QByteArray("(none)"));
    QCOMPARE(ws.contents("Import/" + replacement), records(1, 'r'));
    const OrvaRun again = ws.orva({"delete", "imported", notUtf8});
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(ws.contents("Import/" + replacement), records(1, 'r'));

    // A file the store cannot name takes a name it can.
    ws.put("Import/" + notUtf8, "again");
    QCOMPARE(ws.orva({"rename", "imported", notUtf8, "good.dat"}).exitCode, 0);
    QCOMPARE(ws.contents("Import/good.dat"), QByteArray("again"));
    // The store keeps the replacement-named entry from describe and gains an empty entry for
    // good.dat; nothing was ever written under the invalid name.
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\n\xef\xbf\xbd.dat=Replacement\r\ngood.dat=\r\n"));
}

void TestHostileNames::newNameStoreCannotKeep_isRefusedBeforeAnythingChanges_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("why");
    // Each name is one the store cannot keep as a key: an equals sign, a leading bracket, or bytes
    // that are not UTF-8.
    QTest::newRow("equals sign") << QByteArray("a=b.dat") << "that contains \"=\"";
    QTest::newRow("reads as a section") << QByteArray("[x].dat") << "that starts with \"[\"";
    QTest::newRow("not UTF-8") << notUtf8 << "that is not valid UTF-8";
}

void TestHostileNames::newNameStoreCannotKeep_isRefusedBeforeAnythingChanges()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, why);
    Workspace ws;
    ws.put("source.dat", "data");
    // A described file gives the store known contents to compare after the refused runs.
    QCOMPARE(ws.orva({"import", ws.path("source.dat"), "--as", "keep.dat", "--description", "Kept"})
                 .exitCode,
             0);
    const QByteArray store = ws.store();

    // Both import --as and rename must fail with exit 1 and a message saying why the name is
    // refused.
    const OrvaRun import = ws.orva({"import", ws.path("source.dat"), "--as", name});
    QCOMPARE(import.exitCode, 1);
    QVERIFY2(import.err.contains(why), qPrintable(import.err));
    const OrvaRun rename = ws.orva({"rename", "imported", "keep.dat", name});
    QCOMPARE(rename.exitCode, 1);
    QVERIFY2(rename.err.contains(why), qPrintable(rename.err));

    // Import still holds only keep.dat, so neither refused run touched a file.
    QCOMPARE(QDir(ws.folder.filePath("Import"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"keep.dat"});
    QCOMPARE(ws.store(), store);
}

void TestHostileNames::describe_nameStoreCannotKeep_writesNothing()
{
    Workspace ws;
    QCOMPARE(ws.orva({"list", "imported"}).exitCode, 0);
    // The store is set to a known entry; after every refusal it must be unchanged byte for byte.
    ws.put("ORVAMGR.INI", "[Imported]\r\na=kept\r\n");
    for (const QByteArray& name : {QByteArray("a=b.dat"), QByteArray("[x].dat"), notUtf8}) {
        ws.put("Import/" + name, "placed by another program");
        // Each describe runs twice, so a refused first attempt must leave nothing that changes the
        // second.
        for (int round = 0; round < 2; ++round) {
            const OrvaRun describe = ws.orva({"describe", name, "text"});
            QCOMPARE(describe.exitCode, 1);
            QVERIFY2(describe.err.contains("cannot be used"), qPrintable(describe.err));
        }
    }
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\na=kept\r\n"));
}

void TestHostileNames::rename_backOntoNameWithEntry_keepsTheEntry()
{
    // A file under a name without entry (as another program may leave it) renamed onto a name
    // whose entry survives: the entry stays.
    Workspace ws;
    QCOMPARE(ws.orva({"list", "imported"}).exitCode, 0);
    ws.put("ORVAMGR.INI", "[Imported]\r\nkeep.dat=Kept\r\n");
    ws.put("Import/stray.dat", "data");
    // stray.dat has no entry; renaming it onto keep.dat leaves keep.dat's description as it was.
    QCOMPARE(ws.orva({"rename", "imported", "stray.dat", "keep.dat"}).exitCode, 0);
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\nkeep.dat=Kept\r\n"));
}

void TestHostileNames::commands_nameInOtherCase_actOnHeldFile()
{
    Workspace ws;
    QCOMPARE(ws.orva({"list", "imported"}).exitCode, 0);
    ws.put("Import/a.dat", records(1, 'a'));
    // Describing A.DAT records the entry under the held name a.dat.
    QCOMPARE(ws.orva({"describe", "A.DAT", "Described"}).exitCode, 0);
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\na.dat=Described\r\n"));
    QCOMPARE(ws.orva({"combine", "R.dat", "A.DAT"}).exitCode, 0);
    QCOMPARE(ws.contents("Export/R.dat"), records(1, 'a'));
    QCOMPARE(ws.orva({"save", "imported", "A.Dat", ws.path("copy.dat")}).exitCode, 0);
    QCOMPARE(ws.contents("copy.dat"), records(1, 'a'));
    // Delete in both folders matches names ignoring case, so both folders end empty.
    QCOMPARE(ws.orva({"delete", "combined", "r.DAT"}).exitCode, 0);
    QCOMPARE(ws.orva({"delete", "imported", "A.DAT"}).exitCode, 0);
    QVERIFY(QDir(ws.folder.filePath("Import")).isEmpty());
    QVERIFY(QDir(ws.folder.filePath("Export")).isEmpty());
}

void TestHostileNames::combine_inputNotHeldInImportFolder_failsAndLeavesNoResult_data()
{
    QTest::addColumn<QByteArray>("input");
    // None of these is a visible file held in Import: paths leading out, an absolute path, a
    // hidden file and a missing name.
    QTest::newRow("outside the workspace") << QByteArray("../../elsewhere/secret.bin");
    QTest::newRow("the description store") << QByteArray("../ORVAMGR.INI");
    QTest::newRow("full path") << QByteArray("/etc/hostname");
    QTest::newRow("hidden file") << QByteArray(".hidden.dat");
    QTest::newRow("missing") << QByteArray("missing.dat");
}

void TestHostileNames::combine_inputNotHeldInImportFolder_failsAndLeavesNoResult()
{
    QFETCH(QByteArray, input);
    Workspace ws;
    // The workspace is the ws subfolder, so elsewhere/ lies beside it and ../../elsewhere from
    // ws/Import reaches it.
    ws.folder.createFile("ws/Import/a.dat", records(1, 'a'));
    ws.folder.createFile("ws/Import/.hidden.dat", records(1, 'h'));
    ws.folder.createFile("ws/ORVAMGR.INI", records(1, 's'));
    ws.folder.createFile("elsewhere/secret.bin", records(1, 'x'));
    // runBytes is called directly because the workspace is ws, not the test folder itself.
    const OrvaRun run =
        OrvaRun::runBytes({"--workspace", ws.path("ws"), "combine", "R.dat", "a.dat", input});
    QCOMPARE(run.exitCode, 1);
    // Although a.dat comes first and is valid, the run fails and no result is left in Export.
    QCOMPARE(run.err, QStringLiteral("orva: File not found.\n"));
    QVERIFY(QDir(ws.folder.filePath("ws/Export")).isEmpty());
}

QTEST_GUILESS_MAIN(TestHostileNames)
#include "tst_hostilenames.moc"
