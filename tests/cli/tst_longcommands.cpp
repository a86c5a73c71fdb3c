// Long commands of `orva`: sources whose size lies, the file-size limit, and stop signals.
#include "OrvaRun.h"
#include "common/FolderState.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

class TestLongCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sourceWhoseSizeReadsZero_isCopiedWhole_data();
    void sourceWhoseSizeReadsZero_isCopiedWhole();
    void fileSizeLimit_failsWithReport_leavesNothing_data();
    void fileSizeLimit_failsWithReport_leavesNothing();
    void stopSignal_midCopy_exitsLeavingNothing_data();
    void stopSignal_midCopy_exitsLeavingNothing();
    void progressLine_onTerminalOnly_unlessQuiet_data();
    void progressLine_onTerminalOnly_unlessQuiet();
};

namespace {

QByteArray seededBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 13 + i / 997);
    return bytes;
}

// A workspace with one imported file `a.dat` of `size` bytes and one combined file.
struct LongWorkspace {
    TestFolder folder;
    explicit LongWorkspace(int size)
    {
        folder.createFile(QStringLiteral("Import/a.dat"), seededBytes(size));
        folder.createFile(QStringLiteral("Export/held.dat"), "held");
        // The [Imported] section names a.dat, the name the combine and save rows pass.
        folder.createFile(QStringLiteral("ORVAMGR.INI"), "[Imported]\r\na.dat=A\r\n");
    }
    QStringList withWorkspace(const QStringList& args) const
    {
        // Putting --workspace first points every command at this temporary folder.
        return QStringList{QStringLiteral("--workspace"), folder.path()} + args;
    }
};

// The files a process holds open, as the links in /proc name them.
QStringList openFiles(qint64 pid)
{
    QStringList targets;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    // QDir::System is needed because links to pipes and sockets have no file to point at, and they
    // would not be listed otherwise.
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System))
        targets += QFile::symLinkTarget(fds + u'/' + fd);
    return targets;
}

} // namespace

void TestLongCommands::sourceWhoseSizeReadsZero_isCopiedWhole_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("copy");
    // /proc/version reports a size of 0 yet has contents; "@" in an argument stands for the
    // workspace folder.
    QTest::newRow("import") << QStringList{"import", "/proc/version", "--as", "v.dat"}
                            << "Import/v.dat";
    QTest::newRow("copy") << QStringList{"copy", "/proc/version", "@/v.copy"} << "v.copy";
}

void TestLongCommands::sourceWhoseSizeReadsZero_isCopiedWhole()
{
    QFETCH(QStringList, args);
    QFETCH(QString, copy);
    QFile version(QStringLiteral("/proc/version"));
    QVERIFY(version.open(QIODevice::ReadOnly));
    // Read until the end, since the reported size of 0 cannot be trusted.
    const QByteArray expected = version.readAll();
    // An empty file would make the comparison below prove nothing.
    QVERIFY(!expected.isEmpty());
    const LongWorkspace workspace(872);
    // Every "@" in every argument is replaced, so a row may name paths inside the workspace.
    args.replaceInStrings(QStringLiteral("@"), workspace.folder.path());
    const OrvaRun run = OrvaRun::run(workspace.withWorkspace(args));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The copy must hold every byte read, not the 0 bytes the size reported.
    QCOMPARE(TestFolder::contents(workspace.folder.filePath(copy)), expected);
}

void TestLongCommands::fileSizeLimit_failsWithReport_leavesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("report");
    QTest::newRow("import") << QStringList{"import", "@/Import/a.dat", "--as", "b.dat"} << "orva: ";
    QTest::newRow("combine") << QStringList{"combine", "R.DAT", "a.dat"} << "orva: ";
    // Only save and copy have fixed report texts; import and combine rows check just the "orva: "
    // prefix.
    QTest::newRow("save") << QStringList{"save", "imported", "a.dat", "@/saved.dat"}
                          << "orva: Copy failed!";
    QTest::newRow("copy") << QStringList{"copy", "@/Import/a.dat", "@/copied.dat"}
                          << "orva: LastError 6";
}

void TestLongCommands::fileSizeLimit_failsWithReport_leavesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, report);
    // 4 << 20 is 4 MiB, four times the 1 MiB limit, so each command must write past the limit.
    const LongWorkspace workspace(4 << 20);
    args.replaceInStrings(QStringLiteral("@"), workspace.folder.path());
    const auto before = folderState(workspace.folder.path());
    // The shell sets a file-size limit of 1 MiB (in blocks of 512 bytes), then runs orva.
    const OrvaRun run =
        OrvaRun::run(QStringList{"-c", "ulimit -f 2048 && exec \"$0\" \"$@\"", ORVA_PROGRAM} +
                         workspace.withWorkspace(args),
                     {}, QStringLiteral("/bin/sh"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(report), qPrintable(run.err));
    // folderState includes hidden entries, so a partial output or temporary file left at the limit
    // fails this check.
    QCOMPARE(folderState(workspace.folder.path()), before);
}

void TestLongCommands::stopSignal_midCopy_exitsLeavingNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("target"); // the folder the copy goes to
    // The same input many times over: far more than can be copied before the signal comes.
    QStringList manyInputs;
    // 2000 inputs of the 32 MiB a.dat make 64000 MiB, 62.5 GiB.
    for (int i = 0; i < 2000; ++i)
        manyInputs += QStringLiteral("a.dat");
    QTest::newRow("combine, SIGINT")
        << QStringList{"combine", "held.dat", "--replace"} + manyInputs << SIGINT << "/Export";
    QTest::newRow("combine, SIGTERM")
        << QStringList{"combine", "R.DAT"} + manyInputs << SIGTERM << "/Export";
}

void TestLongCommands::stopSignal_midCopy_exitsLeavingNothing()
{
    QFETCH(QStringList, args);
    QFETCH(int, signal);
    QFETCH(QString, target);
    const LongWorkspace workspace(32 << 20);
    const auto before = folderState(workspace.folder.path());
    QProcess orva;
    orva.start(QStringLiteral(ORVA_PROGRAM), workspace.withWorkspace(args));
    QVERIFY(orva.waitForStarted());
    // Once the result is being written, the signal comes.
    const QString writing = workspace.folder.path() + target + u'/';
    QElapsedTimer waited;
    waited.start();
    bool copying = false;
    // Polls every 5 ms for up to 30 s, and stops early if orva exits, in which case the QVERIFY
    // below fails.
    while (!copying && waited.elapsed() < 30000 && orva.state() == QProcess::Running) {
        for (const QString& file : openFiles(orva.processId()))
            copying = copying || file.startsWith(writing);
        if (!copying)
            QTest::qWait(5);
    }
    QVERIFY(copying);
    // A short wait so that some output is already written when the signal comes.
    QTest::qWait(50);
    QElapsedTimer stopping;
    stopping.start();
    QCOMPARE(::kill(pid_t(orva.processId()), signal), 0);
    QVERIFY(orva.waitForFinished(10000));
    // orva must stop within 2 s of the signal, not only at the end of the 10 s wait.
    QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
    // A process killed by the signal would count as a crash; orva must exit on its own, with 128
    // plus the signal, 130 for SIGINT and 143 for SIGTERM.
    QCOMPARE(orva.exitStatus(), QProcess::NormalExit);
    QCOMPARE(orva.exitCode(), 128 + signal);
    // Both output channels are pipes here, so no progress line is expected either.
    QCOMPARE(orva.readAllStandardOutput(), QByteArray());
    QCOMPARE(orva.readAllStandardError(), QByteArray());
    // held.dat is unchanged and no R.DAT or temporary file remains.
    QCOMPARE(folderState(workspace.folder.path()), before);
}

void TestLongCommands::progressLine_onTerminalOnly_unlessQuiet_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("quiet");
    QTest::newRow("terminal") << true << false;
    QTest::newRow("terminal, --quiet") << true << true;
    QTest::newRow("no terminal") << false << false;
}

void TestLongCommands::progressLine_onTerminalOnly_unlessQuiet()
{
    QFETCH(bool, terminal);
    QFETCH(bool, quiet);
    const LongWorkspace workspace(32 << 20);
    QStringList args{"combine", "R.DAT"};
    for (int i = 0; i < 2000; ++i)
        args += QStringLiteral("a.dat");
    if (quiet)
        args += QStringLiteral("--quiet");
    // Standard error goes to a terminal of the test's own, or to a pipe.
    int master = -1;
    int slave = -1;
    char slaveName[128] = {};
    // The slave end's name is what the child opens as standard error; the test reads what it
    // writes from the master.
    QVERIFY(::openpty(&master, &slave, slaveName, nullptr, nullptr) == 0);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    QProcess orva;
    if (terminal)
        orva.setStandardErrorFile(QString::fromLocal8Bit(slaveName));
    orva.start(QStringLiteral(ORVA_PROGRAM), workspace.withWorkspace(args));
    QVERIFY(orva.waitForStarted());
    // A terminal shows the line once the work has run for more than a second; otherwise nothing
    // shows in three seconds.
    QByteArray shown;
    char buffer[4096];
    QElapsedTimer waited;
    waited.start();
    // The wait also ends once a '%' has shown, meaning a progress line has arrived.
    while (waited.elapsed() < (terminal && !quiet ? 20000 : 3000) && !shown.contains('%')) {
        QTest::qWait(50);
        for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, got);
    }
    // Still running after the wait, so a silent run did not stay silent only because the work had
    // finished.
    QCOMPARE(orva.state(), QProcess::Running);
    QCOMPARE(::kill(pid_t(orva.processId()), SIGINT), 0);
    QVERIFY(orva.waitForFinished(10000));
    // 130 is 128 plus SIGINT, the same exit rule as for the stop-signal test.
    QCOMPARE(orva.exitCode(), 130);
    // Drains what the terminal still holds before both ends are closed.
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, got);
    ::close(master);
    ::close(slave);
    // Adds the pipe's contents, so the silent rows check both channels together.
    shown += orva.readAllStandardError();
    // Without multiline mode, ^ ties the match to the first byte, so the output must start with
    // the carriage return; "\rorva: 512 MiB of 62.5 GiB (0%)" matches, where 62.5 GiB is 2000
    // times 32 MiB.
    const QRegularExpression line(QStringLiteral("^\\rorva: \\d+(\\.\\d)? [MG]iB of \\d+\\.\\d GiB "
                                                 "\\(\\d+%\\)"));
    if (terminal && !quiet)
        QVERIFY2(line.match(QString::fromUtf8(shown)).hasMatch(), shown.left(200).constData());
    else
        QCOMPARE(shown, QByteArray());
}

QTEST_GUILESS_MAIN(TestLongCommands)
#include "tst_longcommands.moc"
