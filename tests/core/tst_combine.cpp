/*
 * Tests Combine, which appends the whole records of inputs named by bare file name, taken from the
 * Import folder in list order, into one result file in the Export folder. Each case builds a fresh
 * CombineFixture workspace, creates inputs under Import and any earlier result under Export, runs
 * combine(name).run(inputs, replace[, progress]), then compares the result bytes and the Export
 * listing. Failure cases inject errors through sys::setFaultHook or file permissions and expect a
 * given IoError code from ioCodeOf, with any earlier result left as it was. The fault hook and the
 * working folder are process-wide, so cases reset them before their checks.
 */
#include "common/WorkspaceFixture.h"
#include "core/Combine.h"
#include "core/UserError.h"
#include "platform/IoError.h"
#include "platform/SysCalls.h"

#include <QDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>

using namespace orva;

namespace {

// Builds count whole records of recordSize bytes, all set to fill; records(2, 'a') is exactly two
// records, so combining never cuts any of it.
QByteArray records(int count, char fill)
{
    return QByteArray(count * int(recordSize), fill);
}

// What combining the inputs one record at a time gives: each input's whole records, in order.
QByteArray recordByRecord(const QList<QByteArray>& inputs)
{
    QByteArray result;
    // Each input loses its trailing size % recordSize bytes, so an input shorter than one record
    // adds nothing, and the kept parts follow in list order.
    for (const QByteArray& input : inputs)
        result += input.left(input.size() - input.size() % recordSize);
    return result;
}

// Workspace fixture that builds a Combine writing into the workspace's Export folder and finds
// what lands there.
struct CombineFixture : WorkspaceFixture {
    Combine combine(const QString& name) const
    {
        return Combine(workspace, workspace.exportDir(), name);
    }
    QString result(const QString& name) const { return workspace.exportPath(name); }
    QStringList exportFolder() const { return entries("Export"); }
};

// Runs call and returns the code of an IoError it throws, or nullopt when it returns normally; any
// other exception passes through to the test framework.
template <typename Call> std::optional<int> ioCodeOf(Call call)
{
    try {
        call();
    } catch (const IoError& error) {
        return error.code();
    }
    return std::nullopt;
}

} // namespace

class TestCombine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void run_appendsWholeRecordsInOrder_data();
    void run_appendsWholeRecordsInOrder();
    void run_reportsProgressOncePerInput();
    void run_noInputs_givesEmptyResult();
    void resultExists_findsFilesNotFolders();
    void run_replace_swapsExistingResult();
    void run_failure_leavesNoResultAndExistingOneUnchanged_data();
    void run_failure_leavesNoResultAndExistingOneUnchanged();
    void run_resultNameNotPlain_isRefused();
    void run_resultPathNamingNoFolder_writesNothing();
    void run_inputShrinksWhileRead_keepsWholeRecordsOnly();
    void targetPath_doublesSeparatorAsBuilt();
    void run_inputNamedInOtherCase_readsHeldFile();
};

void TestCombine::run_appendsWholeRecordsInOrder_data()
{
    // The expected bytes come from recordByRecord, so rows may use any size, including empty
    // inputs, fragments and several megabytes.
    QTest::addColumn<QList<QByteArray>>("inputs");
    QTest::newRow("two records and one with a fragment")
        << QList<QByteArray>{records(2, 'a'), QByteArray(1000, 'b')};
    QTest::newRow("empty and short inputs add nothing")
        << QList<QByteArray>{QByteArray(), QByteArray(871, 's'), records(1, 'c')};
    QTest::newRow("large inputs") << QList<QByteArray>{QByteArray(5 * 1024 * 1024 + 3, 'x'),
                                                       QByteArray(3 * 1024 * 1024 + 871, 'y')};
}

void TestCombine::run_appendsWholeRecordsInOrder()
{
    QFETCH(QList<QByteArray>, inputs);
    CombineFixture fixture;
    QStringList names;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QByteArray bytes = inputs[i];
        // Every 997th byte gets a value mixing the input index and position (input 0 byte 0
        // becomes 0, input 1 byte 0 becomes 31), so identical fill bytes cannot hide reordered or
        // shifted data.
        for (qsizetype j = 0; j < bytes.size(); j += 997)
            bytes[j] = char(i * 31 + j); // make every input and position tell apart
        inputs[i] = bytes;
        names += QStringLiteral("in%1.dat").arg(i);
        // Bare names are passed to run, which reads them from the Import folder.
        fixture.folder.createFile("Import/" + names.back(), bytes);
    }
    fixture.combine("result.dat").run(names, false);
    QCOMPARE(TestFolder::contents(fixture.result("result.dat")), recordByRecord(inputs));
    // The Export folder holds only the result, so no temporary file is left behind.
    QCOMPARE(fixture.exportFolder(), QStringList{"result.dat"});
}

void TestCombine::run_reportsProgressOncePerInput()
{
    CombineFixture fixture;
    fixture.folder.createFile("Import/a.dat", records(1, 'a'));
    fixture.folder.createFile("Import/b.dat", records(1, 'b'));
    int steps = 0;
    // a.dat is listed twice and counts twice: progress and output follow list entries, not
    // distinct files, giving 3 calls and 3 * recordSize bytes.
    fixture.combine("r.dat").run({"a.dat", "b.dat", "a.dat"}, false, [&] { ++steps; });
    QCOMPARE(steps, 3);
    QCOMPARE(QFileInfo(fixture.result("r.dat")).size(), 3 * recordSize);
}

void TestCombine::run_noInputs_givesEmptyResult()
{
    CombineFixture fixture;
    // An empty input list still creates the result, as a zero-byte file.
    fixture.combine("empty.dat").run({}, false);
    QVERIFY(QFile::exists(fixture.result("empty.dat")));
    QCOMPARE(QFileInfo(fixture.result("empty.dat")).size(), 0);
}

void TestCombine::resultExists_findsFilesNotFolders()
{
    CombineFixture fixture;
    fixture.folder.createFile("Export/held.dat", "r");
    fixture.folder.createDir("Export/folder.dat");
    // resultExists matches names regardless of letter case, counts only files, and answers false
    // for an empty name.
    QVERIFY(fixture.combine("held.dat").resultExists());
    QVERIFY(fixture.combine("HELD.DAT").resultExists());
    QVERIFY(!fixture.combine("folder.dat").resultExists());
    QVERIFY(!fixture.combine("new.dat").resultExists());
    QVERIFY(!fixture.combine("").resultExists());
}

void TestCombine::run_replace_swapsExistingResult()
{
    CombineFixture fixture;
    fixture.folder.createFile("Export/r.dat", "old result");
    fixture.folder.createFile("Import/a.dat", records(1, 'a'));
    // Replacing with R.DAT overwrites the held r.dat and keeps its spelling, so the folder still
    // lists only r.dat.
    fixture.combine("R.DAT").run({"a.dat"}, true);
    QCOMPARE(fixture.exportFolder(), QStringList{"r.dat"});
    QCOMPARE(TestFolder::contents(fixture.result("r.dat")), records(1, 'a'));
}

void TestCombine::run_failure_leavesNoResultAndExistingOneUnchanged_data()
{
    // Each row names a way to fail and the IoError code run must raise; codes are compared exactly
    // as given.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("missing input") << "missing" << 2;
    // Only ordinary files held in the Import folder are inputs; anything else is missing.
    QTest::newRow("input is a fifo") << "fifo" << 2;
    QTest::newRow("input is a folder") << "folder" << 2;
    QTest::newRow("input outside the Import folder") << "outside" << 2;
    QTest::newRow("input is the description store") << "store" << 2;
    QTest::newRow("input is hidden") << "hidden" << 2;
    QTest::newRow("input by full path") << "fullPath" << 2;
    QTest::newRow("unreadable input") << "unreadable" << 5;
    QTest::newRow("read fails") << "readError" << int(EIO);
    QTest::newRow("disk full") << "diskFull" << 112;
    QTest::newRow("read-only result not replaced") << "readOnlyResult" << 5;
    QTest::newRow("result names a folder") << "resultFolder" << 5;
    QTest::newRow("empty result name") << "emptyName" << 5;
}

void TestCombine::run_failure_leavesNoResultAndExistingOneUnchanged()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    // Permission bits do not stop the superuser, so this row could not fail.
    if (kind == "unreadable" && runningAsRoot())
        QSKIP("the superuser reads everything");
    CombineFixture fixture;
    fixture.folder.createFile("Import/a.dat", records(2, 'a'));
    // The existing result must survive every failure byte for byte, even though run is allowed to
    // replace it.
    fixture.folder.createFile("Export/r.dat", "existing result");
    QString resultName = "r.dat";
    // b.dat is not created unless a row makes it, which is the missing-input row.
    QStringList inputs{"a.dat", "b.dat"};
    if (kind == "missing") {
    } else if (kind == "outside") {
        fixture.folder.createFile("secret.bin", records(1, 's'));
        // The file exists, but a name climbing out of Import must be refused like a missing one.
        inputs = QStringList{"a.dat", "../secret.bin"};
    } else if (kind == "store") {
        fixture.folder.createFile("ORVAMGR.INI", records(1, 's'));
        inputs = QStringList{"a.dat", "../ORVAMGR.INI"};
    } else if (kind == "hidden") {
        fixture.folder.createFile("Import/.b.dat", records(1, 'b'));
        inputs = QStringList{"a.dat", ".b.dat"};
    } else if (kind == "fullPath") {
        // createFile returns the file's full path, which is passed as the input name.
        inputs = QStringList{"a.dat", fixture.folder.createFile("secret.bin", records(1, 's'))};
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(fixture.folder.filePath("Import/b.dat")).constData(),
                         0644) == 0);
    } else if (kind == "folder") {
        fixture.folder.createDir("Import/b.dat");
    } else if (kind == "unreadable") {
        // Owner may write but not read, so opening the input for reading fails.
        QFile::setPermissions(fixture.folder.createFile("Import/b.dat", records(1, 'b')),
                              QFileDevice::WriteOwner);
    } else if (kind == "readError" || kind == "diskFull") {
        fixture.folder.createFile("Import/b.dat", records(1, 'b'));
        const int err = kind == "readError" ? EIO : ENOSPC;
        // The second input's copy fails, after the first went through.
        sys::setFaultHook([calls = 0, err](const char* call) mutable {
            return std::strcmp(call, "copy_file_range") == 0 && ++calls == 2 ? err : 0;
        });
    } else if (kind == "readOnlyResult") {
        fixture.folder.createFile("Import/b.dat", records(1, 'b'));
        // Owner read-only result, which run must not overwrite even with replace set.
        QFile::setPermissions(fixture.result("r.dat"), QFileDevice::ReadOwner);
    } else if (kind == "resultFolder") {
        fixture.folder.createFile("Import/b.dat", records(1, 'b'));
        // A folder already holds the result name, so the result cannot be placed there.
        fixture.folder.createDir("Export/dir.dat");
        resultName = "dir.dat";
    } else if (kind == "emptyName") {
        resultName = "";
    }
    // replace is true in every row, so a held result is never what causes the refusal.
    const auto raised = ioCodeOf([&] { fixture.combine(resultName).run(inputs, true); });
    // A failing QCOMPARE returns early, so the process-wide hook is cleared before the checks to
    // keep it out of later tests.
    sys::setFaultHook({});
    QCOMPARE(raised, std::optional<int>(code));
    QCOMPARE(TestFolder::contents(fixture.result("r.dat")), QByteArray("existing result"));
    QStringList expected{"r.dat"};
    // The folder made for this row stays, listed ahead of r.dat.
    if (kind == "resultFolder")
        expected.prepend("dir.dat");
    QCOMPARE(fixture.exportFolder(), expected);
}

void TestCombine::run_resultNameNotPlain_isRefused()
{
    CombineFixture fixture;
    // Each name is a dot entry, climbs out of Export or holds a line break; all must raise
    // UserError before anything is written.
    for (const QString& name : {QStringLiteral("."), QStringLiteral(".."),
                                QStringLiteral("../escape.dat"), QStringLiteral("a\nb.dat")}) {
        bool refused = false;
        try {
            fixture.combine(name).run({}, true);
        } catch (const UserError&) {
            refused = true;
        }
        QVERIFY2(refused, qPrintable(name));
    }
    QVERIFY(fixture.exportFolder().isEmpty());
    // escape.dat would land beside Export if the ../ in the name were followed.
    QVERIFY(!QFile::exists(fixture.folder.filePath("escape.dat")));
}

void TestCombine::run_resultPathNamingNoFolder_writesNothing()
{
    CombineFixture fixture;
    const QString before = QDir::currentPath();
    // The export folder is the relative path "(no folder)", resolved against the working folder;
    // switching into the fixture keeps any stray creation inside it.
    QDir::setCurrent(fixture.folder.path());
    const auto raised =
        ioCodeOf([&] { Combine(fixture.workspace, "(no folder)", "r.dat").run({}, true); });
    // Restored before the checks, since a failing check returns early.
    QDir::setCurrent(before);
    QCOMPARE(raised, std::optional<int>(3));
    // Only Export and Import exist afterwards, so run neither created the named folder nor left a
    // file.
    QCOMPARE(QDir(fixture.folder.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Export", "Import"}));
}

void TestCombine::run_inputShrinksWhileRead_keepsWholeRecordsOnly()
{
    CombineFixture fixture;
    const QString input = fixture.folder.createFile("Import/a.dat", records(3, 'a'));
    fixture.folder.createFile("Import/b.dat", records(1, 'b'));
    bool shrunk = false;
    // Before the first input's data moves, it is cut to one record and a half.
    sys::setFaultHook([&](const char* call) {
        // Cut once, on the first copy_file_range: from 3 records to 1.5, of which one whole record
        // is kept and the half dropped, then b.dat follows whole.
        if (!shrunk && std::strcmp(call, "copy_file_range") == 0) {
            shrunk = true;
            QFile::resize(input, recordSize + recordSize / 2);
        }
        return 0;
    });
    fixture.combine("r.dat").run({"a.dat", "b.dat"}, false);
    sys::setFaultHook({});
    QCOMPARE(TestFolder::contents(fixture.result("r.dat")), records(1, 'a') + records(1, 'b'));
}

void TestCombine::targetPath_doublesSeparatorAsBuilt()
{
    CombineFixture fixture;
    // targetPath is exportDir() and the name joined with a slash; the second check holds only
    // while exportDir() itself ends in a slash, giving Export//r.dat.
    QCOMPARE(fixture.combine("r.dat").targetPath(), fixture.workspace.exportDir() + "/r.dat");
    QVERIFY(fixture.combine("r.dat").targetPath().contains("Export//r.dat"));
}

void TestCombine::run_inputNamedInOtherCase_readsHeldFile()
{
    CombineFixture fixture;
    fixture.folder.createFile("Import/a.dat", records(1, 'a'));
    fixture.folder.createFile("Import/b.dat", records(2, 'b'));
    // Input names match held files regardless of letter case, so A.DAT reads a.dat and b.DAT reads
    // b.dat.
    fixture.combine("r.dat").run({"A.DAT", "b.DAT"}, false);
    QCOMPARE(TestFolder::contents(fixture.result("r.dat")), records(1, 'a') + records(2, 'b'));
}

QTEST_GUILESS_MAIN(TestCombine)
#include "tst_combine.moc"
