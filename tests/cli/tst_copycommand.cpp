/*
 * Runs the orva copy command as a separate process in a fresh test folder, then checks its exit
 * code, its output streams and the folder's contents. Data-driven cases cover failures, which must
 * print one LastError line and leave the folder as it was, and successful copies with and without
 * --expand. Further cases check that --same-attributes carries the modification time and
 * permission bits, and that malformed command lines exit with 2 and a usage hint.
 */
#include "OrvaRun.h"
#include "common/FolderState.h"
#include "common/SzddFixtures.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

// Makes the files a test case starts from.
using Setup = std::function<void(const TestFolder&)>;
// Registers the setup function type so that a QTest data column can hold it.
Q_DECLARE_METATYPE(Setup)

namespace {

// Runs `orva copy ARGS` in `folder`, so that the names given are relative to it.
OrvaRun runCopyIn(const TestFolder& folder, const QStringList& args)
{
    // The current folder belongs to the whole process, so it is saved and restored around the run.
    // The child inherits it, so relative names resolve inside the test folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const OrvaRun run = OrvaRun::run(QStringList{"copy"} + args);
    QDir::setCurrent(previous);
    return run;
}

// Twelve bytes repeated 1000 times give a 12000-byte source file.
const QByteArray original = QByteArray("ORVA record ").repeated(1000);

void sourceFile(const TestFolder& folder)
{
    folder.createFile("data", original);
}

} // namespace

class TestCopyCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copy_failure_printsLastErrorAndChangesNothing_data();
    void copy_failure_printsLastErrorAndChangesNothing();
    void copy_success_makesTheCopy_data();
    void copy_success_makesTheCopy();
    void copy_sameAttributes_carriesTimeAndPermissionBits_data();
    void copy_sameAttributes_carriesTimeAndPermissionBits();
    void copy_badCommandLine_isAUsageError_data();
    void copy_badCommandLine_isAUsageError();
};

void TestCopyCommand::copy_failure_printsLastErrorAndChangesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("error");

    // A setup that does nothing leaves the folder empty.
    const Setup nothing = [](const TestFolder&) {};
    // Each row pairs a failure with the LastError number expected for it; the test function adds
    // the "orva: " prefix before comparing the whole standard error.
    QTest::newRow("both names empty") << QStringList{"", ""} << nothing << "LastError 1\n";
    QTest::newRow("source name empty")
        << QStringList{"", "copy"} << Setup(sourceFile) << "LastError 1\n";
    QTest::newRow("destination name empty")
        << QStringList{"data", ""} << Setup(sourceFile) << "LastError 2\n";
    QTest::newRow("same names") << QStringList{"data", "data"} << Setup(sourceFile)
                                << "LastError 3\n";
    QTest::newRow("no source") << QStringList{"missing", "copy"} << nothing << "LastError 4\n";
    QTest::newRow("source is a folder")
        << QStringList{"folder", "copy"}
        << Setup([](const TestFolder& f) { f.createDir("folder"); }) << "LastError 4\n";
    QTest::newRow("destination exists")
        << QStringList{"data", "copy"} << Setup([](const TestFolder& f) {
               sourceFile(f);
               f.createFile("copy", "older copy");
           })
        << "LastError 5\n";
    QTest::newRow("destination is a folder")
        << QStringList{"data", "copy"} << Setup([](const TestFolder& f) {
               sourceFile(f);
               f.createDir("copy");
           })
        << "LastError 6\n";
    QTest::newRow("damaged compressed source")
        << QStringList{"--expand", "packed", "copy"} << Setup([](const TestFolder& f) {
               // Cutting three bytes from the end damages the compressed file, and with --expand
               // that failure must give the same number as a folder standing where the copy should
               // go.
               f.createFile("packed", szdd::literalFile(original).chopped(3));
           })
        << "LastError 6\n";
}

void TestCopyCommand::copy_failure_printsLastErrorAndChangesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(Setup, setup);
    QFETCH(QString, error);
    const TestFolder folder;
    setup(folder);
    // The folder is recorded before the run, so the last check proves that a failed copy created,
    // changed and removed nothing.
    const auto before = folderState(folder.path());
    const OrvaRun run = runCopyIn(folder, args);
    // Exit code 1 marks a failed operation, as opposed to 2 for a bad command line.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "orva: " + error);
    QCOMPARE(run.out, QString());
    QCOMPARE(folderState(folder.path()), before);
}

void TestCopyCommand::copy_success_makesTheCopy_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray packed = szdd::literalFile(original);
    // Without --expand even a compressed source is copied byte for byte.
    QTest::newRow("as is") << QStringList{"data", "copy"} << original << original;
    QTest::newRow("compressed source as is") << QStringList{"data", "copy"} << packed << packed;
    QTest::newRow("compressed source expanded")
        << QStringList{"--expand", "data", "copy"} << packed << original;
    // --expand on a source that is not compressed copies it unchanged, and the option is accepted
    // after the names.
    QTest::newRow("plain source with --expand")
        << QStringList{"data", "copy", "--expand"} << original << original;
    QTest::newRow("options after the names")
        << QStringList{"data", "copy", "--expand", "--same-attributes"} << packed << original;
}

void TestCopyCommand::copy_success_makesTheCopy()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expected);
    const TestFolder folder;
    folder.createFile("data", source);
    const OrvaRun run = runCopyIn(folder, args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(TestFolder::contents(folder.filePath("copy")) == expected);
    // The source itself must come through the copy unchanged.
    QVERIFY(TestFolder::contents(folder.filePath("data")) == source);
}

void TestCopyCommand::copy_sameAttributes_carriesTimeAndPermissionBits_data()
{
    QTest::addColumn<bool>("sameAttributes");
    QTest::newRow("--same-attributes") << true;
    QTest::newRow("without --same-attributes") << false;
}

void TestCopyCommand::copy_sameAttributes_carriesTimeAndPermissionBits()
{
    QFETCH(bool, sameAttributes);
    const TestFolder folder;
    const QString source = folder.createFile("data", original);
    // UTIME_OMIT leaves the access time alone. The modification time is set to a fixed past second
    // plus half a second, so the check below can tell the source's time from the copy's own.
    const timespec times[2] = {{0, UTIME_OMIT}, {981201234, 500000000}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0), 0);
    // Mode 0444 clears every write bit, so any write bit on the copy shows the bits were not
    // carried.
    QCOMPARE(::chmod(QFile::encodeName(source).constData(), 0444), 0);
    QStringList args{"data", "copy"};
    if (sameAttributes)
        args += "--same-attributes";
    QCOMPARE(runCopyIn(folder, args).exitCode, 0);
    struct stat copy {};
    QCOMPARE(::stat(QFile::encodeName(folder.filePath("copy")).constData(), &copy), 0);
    // Without the option, the copy has the time it was made, which differs from this fixed past
    // second.
    QCOMPARE(copy.st_mtim.tv_sec == 981201234, sameAttributes);
    QCOMPARE((copy.st_mode & 0222) == 0, sameAttributes); // read-only only when carried
}

void TestCopyCommand::copy_badCommandLine_isAUsageError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no names") << QStringList{};
    QTest::newRow("one name") << QStringList{"data"};
    QTest::newRow("three names") << QStringList{"data", "copy", "more"};
    // --replace is not an option of copy, so it gives a usage error just as a wrong number of
    // names does.
    QTest::newRow("unknown option") << QStringList{"data", "copy", "--replace"};
}

void TestCopyCommand::copy_badCommandLine_isAUsageError()
{
    QFETCH(QStringList, args);
    const TestFolder folder;
    sourceFile(folder);
    // A usage error must also leave the folder untouched.
    const auto before = folderState(folder.path());
    const OrvaRun run = runCopyIn(folder, args);
    QCOMPARE(run.exitCode, 2);
    // The usage message names the command first and ends by pointing to its help.
    QVERIFY(run.err.startsWith("orva: copy: "));
    QVERIFY(run.err.endsWith("\nTry 'orva copy --help'.\n"));
    QCOMPARE(folderState(folder.path()), before);
}

QTEST_GUILESS_MAIN(TestCopyCommand)
#include "tst_copycommand.moc"
