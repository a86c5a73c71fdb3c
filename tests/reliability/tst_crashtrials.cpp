/*
 * Runs the orva program as a child process against a workspace of large files and a store of
 * 50,000 entries, kills each run with SIGKILL at a random moment, and checks what is left on disk.
 * initTestCase builds the inputs and works out the exact bytes that each finished run must
 * produce. killedAtRandom_losesNothing cycles through import, combine and describe. It first times
 * one unkilled run of each kind, so that later kill times fall inside a real run. After every
 * trial the store and the target file are compared with their bytes from before and their expected
 * bytes after, and any hidden temporary file found leads to checks that listings skip it and that
 * later writing runs remove it.
 */
#include "common/TestFolder.h"
#include "core/ProfileText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <limits>
#include <optional>

// Crash trials: `orva` import, combine and describe on large inputs, killed with SIGKILL at a
// random moment of their run. After each kill the store holds every entry it held, each with its
// old value or (for the entry being written) the new one, byte for byte; no file under a final
// name is partial; temporary files left by the kill are never listed, and the next run that
// writes to their folder removes them.
//
// ORVA_LONG_TESTS=1 runs 240 trials instead of 30; ORVA_CRASH_SEED sets the random seed.

namespace {

// Section of the store that import and describe write to; withEntry uses it to work out the
// expected store.
const QString section = QStringLiteral("Imported");
// Combining keeps only a whole multiple of this many bytes from each input, as wholeRecords in
// initTestCase models it.
constexpr qint64 record = 872;

int trialCount()
{
    return qEnvironmentVariableIntValue("ORVA_LONG_TESTS") == 1 ? 240 : 30;
}

// One run of `orva`, killed after `killAfterUs` microseconds unless it ended first.
struct Run {
    // Set when QProcess reports a crash exit, which is how a SIGKILL shows up; exitCode then stays
    // -1.
    bool killed = false;
    int exitCode = -1;
    QString out;
    QString err;
};

Run runOrva(const QStringList& args, std::optional<qint64> killAfterUs = std::nullopt)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only LANG is fixed to C, so every run sees the same locale whatever the caller's; the rest
    // of the environment is inherited.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ORVA_PROGRAM), args);
    Run run;
    // If the program cannot start, the returned Run has killed false and exitCode -1, so any
    // caller that expects exit code 0 fails.
    if (!process.waitForStarted())
        return run;
    if (killAfterUs) {
        // The sleep counts from when waitForStarted returned, so the kill time includes the
        // program's start-up; that is why killedAtRandom_losesNothing adds startUpUs to every kill
        // time.
        QThread::usleep(static_cast<unsigned long>(*killAfterUs));
        ::kill(pid_t(process.processId()), SIGKILL); // a process that has ended is not harmed
    }
    // Waits up to two minutes; output is read only after the process has ended.
    process.waitForFinished(120000);
    run.killed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.killed ? -1 : process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A file that cannot be opened reads as the marker bytes, so two missing files still compare equal
// and a missing file differs from any other content.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// What the store becomes when `key` is given `value`, as the program writes it.
QByteArray withEntry(const QByteArray& store, const QString& key, const QString& value)
{
    orva::ProfileText text(store);
    text.setValue(section, key, value);
    return text.bytes();
}

// Tallies for one kind, printed at the end: trials run, trials ended by the kill rather than by
// the program, and trials that left a hidden temporary file.
struct TrialCount {
    int run = 0;
    int killedMidRun = 0;
    int leftoversSeen = 0;
};

} // namespace

class TestCrashTrials : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedAtRandom_losesNothing();

private:
    QString orvaWorkspace() const { return m_folder.path() + QStringLiteral("/ws"); }
    QString importPath(const QString& name) const { return orvaWorkspace() + "/Import/" + name; }
    QString exportPath(const QString& name) const { return orvaWorkspace() + "/Export/" + name; }
    QString storePath() const { return orvaWorkspace() + QStringLiteral("/ORVAMGR.INI"); }
    QStringList orvaArgs(const QStringList& command) const
    {
        return QStringList{QStringLiteral("--workspace"), orvaWorkspace()} + command;
    }
    QStringList leftovers() const;
    void checkListingsShowNoLeftover();

    TestFolder m_folder;
    // Paths of the two large sources that import copies; m_sourceBytes holds their contents for
    // comparison.
    QString m_sources[2];
    QString m_smallSource;
    QByteArray m_sourceBytes[2];
    QByteArray m_results[2]; // what combining each of the two input sets gives
    // Names under Import that each combine variant passes, in order; m_results holds the matching
    // expected output.
    QStringList m_inputSets[2];
};

void TestCrashTrials::initTestCase()
{
    QDir().mkpath(orvaWorkspace() + "/Import");
    QDir().mkpath(orvaWorkspace() + "/Export");
    // Two large sources, told apart by their bytes; three inputs with trailing fragments.
    for (int i = 0; i < 2; ++i) {
        // Each source is 32 MiB plus 123 bytes of one letter, 'A' for the first and 'B' for the
        // second, so a target holding the wrong source or a mix of both differs byte for byte.
        m_sourceBytes[i] = QByteArray(32 * 1024 * 1024 + 123, char('A' + i));
        m_sources[i] = m_folder.createFile(QStringLiteral("src%1.dat").arg(i), m_sourceBytes[i]);
    }
    // One record of 's', imported by the follow-up run after a leftover is found.
    m_smallSource = m_folder.createFile("small.src", QByteArray(record, 's'));
    const QByteArray inputs[3] = {QByteArray(16 * 1024 * 1024 + 5, 'x'),
                                  QByteArray(12 * 1024 * 1024 + 7, 'y'),
                                  QByteArray(20 * 1024 * 1024, 'z')};
    const QString names[3] = {"in-x.dat", "in-y.dat", "in-z.dat"};
    for (int i = 0; i < 3; ++i)
        m_folder.createFile("ws/Import/" + names[i], inputs[i]);
    m_inputSets[0] = {names[0], names[1]};
    m_inputSets[1] = {names[1], names[2]};
    // Keeps the largest whole multiple of record: in-x.dat has 16,777,221 bytes, 16,777,221 % 872
    // is 813, so 16,776,408 bytes are kept.
    auto wholeRecords = [](const QByteArray& bytes) {
        return bytes.left(bytes.size() - bytes.size() % record);
    };
    // Variant 0 combines in-x then in-y, variant 1 in-y then in-z; the expected result is the kept
    // part of each input in that order.
    m_results[0] = wholeRecords(inputs[0]) + wholeRecords(inputs[1]);
    m_results[1] = wholeRecords(inputs[1]) + wholeRecords(inputs[2]);

    // A store of 50,000 entries, so that rewriting it takes a while.
    QByteArray store = "[Imported]\r\n";
    // Entry names are zero-padded to five digits, file-00000.dat to file-49999.dat, the same names
    // DescribeKind draws.
    for (int i = 0; i < 50000; ++i)
        store += QStringLiteral("file-%1.dat=Description number %1 of the store\r\n")
                     .arg(i, 5, 10, QChar(u'0'))
                     .toUtf8();
    m_folder.createFile("ws/ORVAMGR.INI", store);
}

QStringList TestCrashTrials::leftovers() const
{
    QStringList found;
    // Searches the workspace root, Import and Export for names starting with .orva-tmp-;
    // QDir::Hidden is needed because such names start with a dot. Each hit is returned as folder,
    // slash and name, so root hits start with a slash.
    for (const QString& folder : {QString(), QStringLiteral("Import"), QStringLiteral("Export")}) {
        const QDir dir(orvaWorkspace() + u'/' + folder);
        for (const QString& name : dir.entryList({".orva-tmp-*"}, QDir::Files | QDir::Hidden))
            found += folder + u'/' + name;
    }
    return found;
}

void TestCrashTrials::checkListingsShowNoLeftover()
{
    // Runs list for both folders; the run must succeed and its output must not contain the
    // temporary-name prefix.
    for (const QString& which : {QStringLiteral("imported"), QStringLiteral("combined")}) {
        const Run list = runOrva(orvaArgs({"list", which}));
        QCOMPARE(list.exitCode, 0);
        QVERIFY2(!list.out.contains(".orva-tmp-"), qPrintable(list.out));
    }
}

void TestCrashTrials::killedAtRandom_losesNothing()
{
    // A fixed default seed keeps the sequence of trials repeatable, and the seed is printed so
    // that ORVA_CRASH_SEED can replay a failing sequence.
    const quint32 seed = qEnvironmentVariableIsSet("ORVA_CRASH_SEED")
                             ? quint32(qEnvironmentVariableIntValue("ORVA_CRASH_SEED"))
                             : 20240601u;
    QRandomGenerator random(seed);
    qInfo("crash trials: seed %u", seed);

    enum Kind { ImportKind, CombineKind, DescribeKind };
    const char* const kindNames[] = {"import", "combine", "describe"};
    TrialCount counts[3];
    qint64 durationUs[3] = {0, 0, 0};
    // Kills land after the program has started up, where the operation runs.
    qint64 startUpUs = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(runOrva({"--version"}).exitCode, 0);
        // The smallest of three timings is kept, so one slow start does not push every kill later.
        startUpUs = std::min(startUpUs, timer.nsecsElapsed() / 1000);
    }

    for (int trial = 0; trial < trialCount(); ++trial) {
        // Kinds rotate with the trial number, so trials 0, 1 and 2 are the first import, combine
        // and describe.
        const Kind kind = Kind(trial % 3);
        // Chooses the source or the input set; the target name is drawn separately from three
        // choices.
        const int variant = int(random.bounded(2));
        const QByteArray storeBefore = fileBytes(storePath());
        QStringList command;
        QString target;
        QByteArray newBytes;
        QByteArray storeAfter = storeBefore;
        switch (kind) {
        case ImportKind: {
            // With only three target names, later trials often land on a file that an earlier
            // trial wrote, so --replace meets an existing file.
            const QString name = QStringLiteral("big-%1.dat").arg(random.bounded(3));
            const QString description = QStringLiteral("imported in trial %1").arg(trial);
            command = {"import",        m_sources[variant], "--as",     name,
                       "--description", description,        "--replace"};
            target = importPath(name);
            newBytes = m_sourceBytes[variant];
            storeAfter = withEntry(storeBefore, name, description);
            break;
        }
        case CombineKind: {
            const QString name = QStringLiteral("result-%1.dat").arg(random.bounded(3));
            command = QStringList{"combine", name, "--replace"} + m_inputSets[variant];
            target = exportPath(name);
            // Combine leaves storeAfter equal to storeBefore, so only the target may change.
            newBytes = m_results[variant];
            break;
        }
        case DescribeKind: {
            const QString name =
                QStringLiteral("file-%1.dat").arg(random.bounded(50000), 5, 10, QChar(u'0'));
            const QString description = QStringLiteral("described in trial %1").arg(trial);
            m_folder.createFile("ws/Import/" + name, "d"); // only held files are described
            command = {"describe", name, description};
            storeAfter = withEntry(storeBefore, name, description);
            break;
        }
        }
        // Describe has no target, so for it the checks below cover only the store.
        const QByteArray targetBefore = target.isEmpty() ? QByteArray() : fileBytes(target);

        // The first run of each kind is not killed: it measures how long a run takes.
        std::optional<qint64> killAfter;
        // Example: with durationUs 500,000 and startUpUs 100,000, bounded gets 400,001, and the
        // kill lands between 100,000 and 500,000 microseconds. If a measured run was shorter than
        // start-up, std::max makes the bound 1 and the kill comes exactly at startUpUs.
        if (durationUs[kind] > 0)
            killAfter =
                startUpUs + qint64(random.bounded(
                                quint64(std::max<qint64>(durationUs[kind] - startUpUs, 0)) + 1));
        QElapsedTimer timer;
        timer.start();
        const Run run = runOrva(orvaArgs(command), killAfter);
        if (!killAfter) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            // Only the unkilled first run of a kind sets the duration that all later kills of that
            // kind use.
            durationUs[kind] = timer.nsecsElapsed() / 1000;
        }
        ++counts[kind].run;
        // A run meant to be killed may end before the signal; it must then have succeeded like any
        // other run.
        if (run.killed)
            ++counts[kind].killedMidRun;
        else
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        const QString where = QStringLiteral("trial %1 (%2, killed after %3 us of a %4 us run)")
                                  .arg(trial)
                                  .arg(kindNames[kind])
                                  .arg(killAfter.value_or(-1))
                                  .arg(durationUs[kind]);
        const QByteArray storeNow = fileBytes(storePath());
        // A kill may leave the old store or the new one, and nothing in between.
        QVERIFY2(storeNow == storeBefore || storeNow == storeAfter,
                 qPrintable("the store is neither as before nor as after: " + where));
        if (!target.isEmpty()) {
            const QByteArray targetNow = fileBytes(target);
            QVERIFY2(targetNow == targetBefore || targetNow == newBytes,
                     qPrintable("a partial file under its final name: " + where));
            // If the store already holds the new description, the target must already hold the new
            // bytes; for combine the store never changes, so this check cannot fail there.
            QVERIFY2(storeNow == storeBefore || targetNow == newBytes,
                     qPrintable("the description was recorded before its file: " + where));
        }
        if (!run.killed) {
            QVERIFY2(storeNow == storeAfter, qPrintable(where));
            QVERIFY2(target.isEmpty() || fileBytes(target) == newBytes, qPrintable(where));
        }

        // A leftover is never listed, and the next run that writes to its folder removes it.
        const QStringList left = leftovers();
        if (!left.isEmpty()) {
            ++counts[kind].leftoversSeen;
            checkListingsShowNoLeftover();
            // The follow-up runs write to each folder that leftovers() searches: describe rewrites
            // the store in the root, import writes under Import, combine targets Export. They also
            // change the store, which is why storeBefore is read again at the top of every trial.
            const Run describe = runOrva(orvaArgs({"describe", "in-x.dat", "next run"}));
            QCOMPARE(describe.exitCode, 0);
            const Run import = runOrva(orvaArgs({"import", m_smallSource, "--as", "small.dat",
                                                 "--description", "next run", "--replace"}));
            QCOMPARE(import.exitCode, 0);
            const Run combine = runOrva(orvaArgs({"combine", "small.res", "--replace"}));
            QCOMPARE(combine.exitCode, 0);
            QVERIFY2(leftovers().isEmpty(),
                     qPrintable(QStringLiteral("%1 outlive the next runs after %2")
                                    .arg(left.join(u' '), where)));
        }
    }
    // The last line reports no loss because any failed check above has already left the function.
    int killed = 0;
    for (int kind = 0; kind < 3; ++kind) {
        qInfo("crash trials: %-8s %3d trials, %3d killed before the end, %2d left a hidden "
              "temporary file, removed by the next run; one run takes %lld us (start-up %lld us)",
              kindNames[kind], counts[kind].run, counts[kind].killedMidRun,
              counts[kind].leftoversSeen, durationUs[kind], startUpUs);
        killed += counts[kind].killedMidRun;
    }
    qInfo("crash trials: %d trials, %d killed before the end, no loss found", trialCount(), killed);
}

QTEST_GUILESS_MAIN(TestCrashTrials)
#include "tst_crashtrials.moc"
