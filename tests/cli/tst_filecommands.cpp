/*
 * Drives the orva command line through import, combine, describe, rename, delete and save, each
 * test in a fresh workspace, then checks exit codes, stderr text, the Import and Export folders
 * and the bytes of ORVAMGR.INI. Each test builds a Workspace whose orva() puts --workspace with
 * the test folder first, so every run acts on that folder only. Data-driven rows name sources by
 * short tokens that the test body replaces with real paths once the workspace exists. Exit codes
 * carry meaning throughout: 0 success, 1 a failed operation, 2 a usage error, 3 a held name that
 * needs --replace.
 */
#include "OrvaRun.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {

// Owns one test folder and runs orva against it; each test makes its own, so no files or store
// carry over between tests.
struct Workspace {
    TestFolder folder;
    // The caller's command and options always come after the global --workspace option.
    OrvaRun orva(const QStringList& args) const
    {
        return OrvaRun::run(QStringList{"--workspace", folder.path()} + args);
    }
    // Raw bytes of the description store, compared byte for byte so CRLF line ends and entry order
    // are checked too.
    QByteArray store() const { return TestFolder::contents(folder.filePath("ORVAMGR.INI")); }
    QByteArray file(const QString& name) const
    {
        return TestFolder::contents(folder.filePath(name));
    }
    // Hidden entries are included and sorting ignores case, so a stray hidden file or a changed
    // letter case fails the comparison.
    QStringList files(const QString& sub) const
    {
        return QDir(folder.filePath(sub))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name | QDir::IgnoreCase);
    }
};

// The combine tests treat 872 bytes as one record, so records(2, 'a') is 1744 bytes of 'a'.
QByteArray records(int count, char fill)
{
    return QByteArray(count * 872, fill);
}

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void import_copiesAndDescribes();
    void import_heldName_asksUnlessReplace();
    void import_severalSources_eachUnderItsOwnName_data();
    void import_severalSources_eachUnderItsOwnName();
    void import_failures_data();
    void import_failures();
    void combine_appendsWholeRecordsInListOrder();
    void combine_existingResult_asksUnlessReplace();
    void combine_failures_data();
    void combine_failures();
    void describe_rename_delete();
    void manage_failures_data();
    void manage_failures();
    void save_copiesAsIsNeverOverAFile();
    void usageErrors_data();
    void usageErrors();
};

void TestFileCommands::import_copiesAndDescribes()
{
    Workspace ws;
    const QString source = ws.folder.createFile("src/January.bin", records(2, 'j'));
    // The copy lands in Import under the source's own file name, and the description is stored
    // under that name.
    const OrvaRun run = ws.orva({"import", source, "--description", "January figures"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QCOMPARE(ws.file("Import/January.bin"), records(2, 'j'));
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\nJanuary.bin=January figures\r\n"));
    // --as stores the copy under a new name; without --description its entry is added after the
    // existing one with empty text.
    QCOMPARE(ws.orva({"import", source, "--as", "Jan.dat"}).exitCode, 0);
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\nJanuary.bin=January figures\r\nJan.dat=\r\n"));
}

void TestFileCommands::import_heldName_asksUnlessReplace()
{
    Workspace ws;
    // The held file is lower case while --as gives Jan.dat, so the clash can only be found by
    // ignoring case.
    ws.folder.createFile("Import/jan.dat", "held");
    const QString source = ws.folder.createFile("new.dat", "new");
    const OrvaRun asked = ws.orva({"import", source, "--as", "Jan.dat", "--description", "x"});
    // Exit 3 means the run stops to ask: the message shows the name in upper case, the held file
    // keeps its bytes and no store is written.
    QCOMPARE(asked.exitCode, 3);
    QCOMPARE(asked.err,
             QStringLiteral("orva: The file JAN.DAT already exists. Replace existing file?\n"));
    QCOMPARE(ws.file("Import/jan.dat"), QByteArray("held"));
    QVERIFY(!QFile::exists(ws.folder.filePath("ORVAMGR.INI")));
    const OrvaRun replaced =
        ws.orva({"import", source, "--as", "Jan.dat", "--description", "x", "--replace"});
    QCOMPARE(replaced.exitCode, 0);
    // After --replace one file remains under the held lower-case name, so the new bytes go over
    // the held file, not beside it.
    QCOMPARE(ws.files("Import"), QStringList{"jan.dat"});
    QCOMPARE(ws.file("Import/jan.dat"), QByteArray("new"));
}

void TestFileCommands::import_severalSources_eachUnderItsOwnName_data()
{
    QTest::addColumn<QStringList>("args"); // A and B: sources a.dat and b.dat
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("newFiles"); // imported from the sources, in that order
    // Rows without --description are the ones where the test body places a held b.dat.
    QTest::newRow("none held") << QStringList{"import", "A", "B", "--description", "d"} << 0
                               << QString() << QStringList{"a.dat", "b.dat"};
    // A is imported before B meets the held b.dat, so a.dat stays even though the run ends with
    // exit 3.
    QTest::newRow("one held") << QStringList{"import", "A", "B"} << 3
                              << "orva: The file B.DAT already exists. Replace existing file?\n"
                              << QStringList{"a.dat"};
    // With sources given as B then A, the store entries follow that import order, b.dat before
    // a.dat.
    QTest::newRow("one held, replaced") << QStringList{"import", "B", "A", "--replace"} << 0
                                        << QString() << QStringList{"b.dat", "a.dat"};
    // A missing first source gives exit 1, yet the source after it is still imported.
    QTest::newRow("one missing")
        << QStringList{"import", "/no/such/file.dat", "A"} << 1
        << "orva: Sorry! Could not import the file: No such file or directory.\n"
        << QStringList{"a.dat"};
}

void TestFileCommands::import_severalSources_eachUnderItsOwnName()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QFETCH(QStringList, newFiles);
    Workspace ws;
    // The pattern matches only a whole argument equal to A, so paths or values holding that letter
    // are untouched; both sources are created whether or not the row uses them.
    args.replaceInStrings(QRegularExpression("^A$"), ws.folder.createFile("src/a.dat", "new a"));
    args.replaceInStrings(QRegularExpression("^B$"), ws.folder.createFile("src/b.dat", "new b"));
    // Absence of --description is the marker the table uses for rows that need a held b.dat.
    const bool bHeld = !args.contains("--description");
    if (bHeld)
        ws.folder.createFile("Import/b.dat", "held b");
    const OrvaRun run = ws.orva(args);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err, err);
    // An imported file holds "new " plus the first letter of its name, e.g. b.dat holds "new b"; a
    // held b.dat that was not replaced keeps "held b", and any other file must be absent.
    for (const char* name : {"a.dat", "b.dat"}) {
        const QString file = QStringLiteral("Import/") + name;
        if (newFiles.contains(name))
            QCOMPARE(ws.file(file), "new " + QByteArray(name).first(1));
        else if (QByteArray(name) == "b.dat" && bHeld)
            QCOMPARE(ws.file(file), QByteArray("held b"));
        else
            QVERIFY(!QFile::exists(ws.folder.filePath(file)));
    }
    // Expected store: newFiles in order, each with text d when the row passed --description and
    // empty otherwise; with nothing imported the store must not exist.
    QByteArray store = "[Imported]\r\n";
    for (const QString& name : newFiles)
        store += name.toUtf8() + (args.contains("--description") ? "=d\r\n" : "=\r\n");
    if (newFiles.isEmpty())
        QVERIFY(!QFile::exists(ws.folder.filePath("ORVAMGR.INI")));
    else
        QCOMPARE(ws.store(), store);
}

void TestFileCommands::import_failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // An empty --as name and a source path ending in a separator both leave no file name, so both
    // report a missing source.
    QTest::newRow("empty name") << QStringList{"import", "SRC", "--as", ""}
                                << "Sorry! No source file specified.\n";
    QTest::newRow("source ending in separator")
        << QStringList{"import", "C:\\Data\\"} << "Sorry! No source file specified.\n";
    QTest::newRow("name with slash") << QStringList{"import", "SRC", "--as", "../x.dat"}
                                     << "Sorry! \"../x.dat\" is not a valid file name.\n";
    QTest::newRow("missing source")
        << QStringList{"import", "/no/such/file.dat"}
        << "Sorry! Could not import the file: No such file or directory.\n";
}

void TestFileCommands::import_failures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    Workspace ws;
    const QString source = ws.folder.createFile("src.dat", "data");
    // SRC is replaced by the path of a source made inside the workspace before the run.
    args.replaceInStrings("SRC", source);
    const OrvaRun run = ws.orva(args);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "orva: " + message);
    // A failed import leaves Import empty, writes no store and puts nothing in the workspace root,
    // where ../x.dat from Import would land.
    QVERIFY(ws.files("Import").isEmpty());
    QVERIFY(!QFile::exists(ws.folder.filePath("ORVAMGR.INI")));
    QVERIFY(!QFile::exists(ws.folder.filePath("x.dat")));
}

void TestFileCommands::combine_appendsWholeRecordsInListOrder()
{
    Workspace ws;
    ws.folder.createFile("Import/A.dat", records(2, 'a'));
    ws.folder.createFile("Import/b.dat", records(1, 'b') + QByteArray(128, 'f'));
    // Inputs are given as b.dat then A.dat, yet the result holds A's records first, so combine
    // appends in the case-ignoring list order, not argument order.
    const OrvaRun run = ws.orva({"combine", "result.dat", "b.dat", "A.dat"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Operation Complete!\n"));
    // The 128 bytes after b.dat's single record are dropped: 2 + 1 whole records make 3 times 872
    // = 2616 bytes.
    QCOMPARE(ws.file("Export/result.dat"), records(2, 'a') + records(1, 'b'));
    QCOMPARE(ws.file("Export/result.dat").size(), 2616);
    // With no inputs at all combine still creates the result, holding zero bytes.
    const OrvaRun empty = ws.orva({"combine", "empty.dat"});
    QCOMPARE(empty.exitCode, 0);
    QVERIFY(QFile::exists(ws.folder.filePath("Export/empty.dat")));
    QCOMPARE(ws.file("Export/empty.dat").size(), 0);
}

void TestFileCommands::combine_existingResult_asksUnlessReplace()
{
    Workspace ws;
    ws.folder.createFile("Import/a.dat", records(1, 'a'));
    ws.folder.createFile("Export/r.dat", "old");
    // R.DAT clashes with the held r.dat ignoring case, so the run asks with exit 3 and the old
    // bytes stay.
    const OrvaRun asked = ws.orva({"combine", "R.DAT", "a.dat"});
    QCOMPARE(asked.exitCode, 3);
    QCOMPARE(asked.err, QStringLiteral("orva: File already exists! Replace?\n"));
    QCOMPARE(ws.file("Export/r.dat"), QByteArray("old"));
    QCOMPARE(ws.orva({"combine", "R.DAT", "a.dat", "--replace"}).exitCode, 0);
    // After --replace Export still holds a single file under the held lower-case name.
    QCOMPARE(ws.files("Export"), QStringList{"r.dat"});
    QCOMPARE(ws.file("Export/r.dat"), records(1, 'a'));
}

void TestFileCommands::combine_failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Every row fails with exit 1 and leaves Export empty, so a missing second input keeps no
    // partial result from a.dat.
    QTest::newRow("missing input")
        << QStringList{"combine", "r.dat", "a.dat", "missing.dat"} << "File not found.\n";
    QTest::newRow("empty result name")
        << QStringList{"combine", "", "a.dat"} << "File access denied.\n";
    QTest::newRow("result outside the folder") << QStringList{"combine", "../r.dat", "a.dat"}
                                               << "Sorry! \"../r.dat\" is not a valid file name.\n";
}

void TestFileCommands::combine_failures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    Workspace ws;
    ws.folder.createFile("Import/a.dat", records(1, 'a'));
    const OrvaRun run = ws.orva(args);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "orva: " + message);
    QVERIFY(ws.files("Export").isEmpty());
    // ../r.dat from Export would land in the workspace root; no such file may appear.
    QVERIFY(!QFile::exists(ws.folder.filePath("r.dat")));
}

void TestFileCommands::describe_rename_delete()
{
    Workspace ws;
    ws.folder.createFile("Import/jan.dat", "j");
    ws.folder.createFile("Export/r.dat", "r");
    // The description is stored exactly as given, leading and trailing blanks included.
    QCOMPARE(ws.orva({"describe", "jan.dat", "  January  "}).exitCode, 0);
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\njan.dat=  January  \r\n"));
    // A rename that only changes letter case renames the file and moves its store entry to the new
    // spelling.
    QCOMPARE(ws.orva({"rename", "imported", "jan.dat", "JAN.dat"}).exitCode, 0);
    QCOMPARE(ws.files("Import"), QStringList{"JAN.dat"});
    // The entry moves with the text it holds, blanks and all; it reads as "January" either way.
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\nJAN.dat=  January  \r\n"));
    // Renaming in the combined folder touches Export only; the store holds no entries for it.
    QCOMPARE(ws.orva({"rename", "combined", "r.dat", "final.dat"}).exitCode, 0);
    QCOMPARE(ws.files("Export"), QStringList{"final.dat"});
    // Deleting a file leaves its store entry in place, as the unchanged store shows.
    QCOMPARE(ws.orva({"delete", "imported", "JAN.dat"}).exitCode, 0);
    QVERIFY(ws.files("Import").isEmpty());
    QCOMPARE(ws.store(), QByteArray("[Imported]\r\nJAN.dat=  January  \r\n"));
    QCOMPARE(ws.orva({"delete", "combined", "final.dat"}).exitCode, 0);
    QVERIFY(ws.files("Export").isEmpty());
}

void TestFileCommands::manage_failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("describe missing file")
        << QStringList{"describe", "nope.dat", "x"} << "Sorry! There is no file \"nope.dat\".\n";
    // B.DAT matches the held b.dat ignoring case, so this rename would overwrite it and is
    // refused.
    QTest::newRow("rename onto held file") << QStringList{"rename", "imported", "a.dat", "B.DAT"}
                                           << "Sorry! Rename operation failed!\n";
    QTest::newRow("rename combined onto held file")
        << QStringList{"rename", "combined", "r.dat", "s.dat"}
        << "Sorry! Rename operation failed!\n";
    QTest::newRow("rename missing") << QStringList{"rename", "imported", "nope.dat", "c.dat"}
                                    << "Sorry! Rename operation failed!\n";
    QTest::newRow("delete missing")
        << QStringList{"delete", "combined", "nope.dat"} << "Sorry! Could not delete the file.\n";
    // ../ORVAMGR.INI leads from Import to the store itself, which must survive.
    QTest::newRow("delete outside folder") << QStringList{"delete", "imported", "../ORVAMGR.INI"}
                                           << "Sorry! Could not delete the file.\n";
}

void TestFileCommands::manage_failures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    Workspace ws;
    ws.folder.createFile("Import/a.dat", "a");
    ws.folder.createFile("Import/b.dat", "b");
    ws.folder.createFile("Export/r.dat", "r");
    ws.folder.createFile("Export/s.dat", "s");
    // The store uses LF line ends, so finding it byte-identical afterwards shows a failed command
    // does not rewrite it at all.
    ws.folder.createFile("ORVAMGR.INI", "[Imported]\na.dat=A\n");
    const OrvaRun run = ws.orva(args);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "orva: " + message);
    // Every row leaves both folders and the store exactly as prepared.
    QCOMPARE(ws.files("Import"), QStringList({"a.dat", "b.dat"}));
    QCOMPARE(ws.files("Export"), QStringList({"r.dat", "s.dat"}));
    QCOMPARE(ws.store(), QByteArray("[Imported]\na.dat=A\n"));
}

void TestFileCommands::save_copiesAsIsNeverOverAFile()
{
    Workspace ws;
    // The source gets an old time stamp and owner-read-only permission so the checks below can
    // show the copy takes neither.
    const QDateTime old(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    const QString held = ws.folder.createFile("Import/a.dat", records(1, 'a'), old);
    QFile::setPermissions(held, QFileDevice::ReadOwner);
    ws.folder.createFile("Export/r.dat", "result");
    const QString elsewhere = ws.folder.createDir("elsewhere");

    // Save copies to a path outside the workspace, keeping the bytes but giving a writable file
    // with a new time stamp.
    QCOMPARE(ws.orva({"save", "imported", "a.dat", elsewhere + "/copy.TXT"}).exitCode, 0);
    QCOMPARE(ws.file("elsewhere/copy.TXT"), records(1, 'a'));
    QVERIFY(QFileInfo(elsewhere + "/copy.TXT").isWritable());
    QVERIFY(QFileInfo(elsewhere + "/copy.TXT").lastModified() > old);

    // All three fail with Copy failed!: the first because copy.TXT exists, the second because the
    // input is missing, the third because the name leads out of Import.
    for (const QStringList& args :
         {QStringList{"save", "combined", "r.dat", elsewhere + "/copy.TXT"},
          QStringList{"save", "combined", "missing.dat", elsewhere + "/m.TXT"},
          QStringList{"save", "imported", "../ORVAMGR.INI", elsewhere + "/s.TXT"}}) {
        const OrvaRun run = ws.orva(args);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QStringLiteral("orva: Copy failed!\n"));
    }
    // Only the first copy exists afterwards, and the refused save over it left its bytes
    // unchanged.
    QCOMPARE(ws.files("elsewhere"), QStringList{"copy.TXT"});
    QCOMPARE(ws.file("elsewhere/copy.TXT"), records(1, 'a'));
}

void TestFileCommands::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");
    QTest::newRow("import without source") << QStringList{"import"} << "too few arguments";
    // --as with two sources is a usage error with exit 2, not a failed import.
    QTest::newRow("import --as with two sources")
        << QStringList{"import", "a", "b", "--as", "c.dat"}
        << "--as names one source; each of several sources keeps its own name";
    QTest::newRow("import --as without name")
        << QStringList{"import", "a", "--as"} << "option --as needs a value";
    QTest::newRow("combine without result") << QStringList{"combine"} << "too few arguments";
    QTest::newRow("describe without text")
        << QStringList{"describe", "a.dat"} << "too few arguments";
    QTest::newRow("rename unknown folder")
        << QStringList{"rename", "other", "a", "b"} << "needs imported or combined, not other";
    QTest::newRow("delete without name")
        << QStringList{"delete", "imported"} << "too few arguments";
    QTest::newRow("save without destination")
        << QStringList{"save", "imported", "a.dat"} << "too few arguments";
}

void TestFileCommands::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    Workspace ws;
    ws.folder.createFile("Import/a.dat", "held");
    // Import is snapshotted before the run so the check below shows a usage error changes no file.
    const auto before = ws.files("Import");
    const OrvaRun run = ws.orva(args);
    QCOMPARE(run.exitCode, 2);
    const QString command = args.front();
    // The problem follows the command name and the hint names that command's help, e.g. for
    // combine: orva: combine: too few arguments, then Try 'orva combine --help'.
    QCOMPARE(run.err,
             QStringLiteral("orva: %1: %2\nTry 'orva %1 --help'.\n").arg(command, problem));
    QCOMPARE(ws.files("Import"), before);
    // No usage error creates the store.
    QVERIFY(!QFile::exists(ws.folder.filePath("ORVAMGR.INI")));
}

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
