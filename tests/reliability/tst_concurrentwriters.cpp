/*
 * Reliability tests that run several orva command-line processes on one workspace folder at once,
 * then read back the store file ORVAMGR.INI and the Import folder. startOrva launches each process
 * with a C locale. finish waits for a batch and collects the standard error of any process that
 * failed. paddedStore builds a large store so that each rewrite takes long enough for writers to
 * overlap. Results are read through ProfileText and checked entry by entry and by count, so a lost
 * or doubled entry shows up.
 */
#include "common/TestFolder.h"
#include "core/DescriptionStore.h"
#include "core/Messages.h"
#include "core/ProfileText.h"
#include "platform/ReportText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

using namespace orva;

// Several writers on one workspace at once: `orva` processes side by side, and the window
// program's own writes (the same core code, here run in the test's process) among them. Every
// write must land; a writer that cannot have the store's lock in time says so and writes nothing.

namespace {

// The counts checked at the end are derived from these two numbers and the five window writes per
// round.
constexpr int writers = 8;
constexpr int rounds = 6;

QProcess* startOrva(const QString& workspace, const QStringList& command)
{
    // The caller owns the returned process, and every test wraps it in a unique_ptr.
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANG=C keeps the program's messages independent of the machine's language settings, since
    // some tests match the text of standard error.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    process->setProcessEnvironment(env);
    // The workspace option always comes first, ahead of the command and its own arguments.
    process->start(QStringLiteral(ORVA_PROGRAM),
                   QStringList{QStringLiteral("--workspace"), workspace} + command);
    return process;
}

// Waits for every process; returns the standard error of those that failed.
QStringList finish(std::vector<std::unique_ptr<QProcess>>& processes)
{
    QStringList failures;
    for (auto& process : processes) {
        // A process counts as failed if it is still running after two minutes, crashes, or exits
        // with a non-zero code. Its standard error is kept for the report.
        if (!process->waitForFinished(120000) || process->exitStatus() != QProcess::NormalExit ||
            process->exitCode() != 0)
            failures += QString::fromUtf8(process->readAllStandardError());
    }
    // Clearing destroys every QProcess, so none outlives its batch.
    processes.clear();
    return failures;
}

// A store with `count` entries of padding, so that each rewrite takes a while.
QByteArray paddedStore(int count)
{
    // Each entry is about 33 bytes with CRLF endings, so 20000 entries make a store of roughly 660
    // KB.
    QByteArray store = "[Imported]\r\n";
    for (int i = 0; i < count; ++i)
        store += "padding-" + QByteArray::number(i) + ".dat=kept as it is\r\n";
    return store;
}

} // namespace

class TestConcurrentWriters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void describeProcessesAndWindow_atOnce_everyWriteLands();
    void importProcesses_atOnce_everyFileAndDescriptionLands();
    void lockHeldElsewhere_writerGivesUpInTimeAndSaysSo();
    void importsOfOneNameInAnyCase_atOnce_exactlyOneLands();
    void describeRacingRename_descriptionEndsOnTheFileThatHoldsIt();
};

void TestConcurrentWriters::describeProcessesAndWindow_atOnce_everyWriteLands()
{
    TestFolder folder;
    folder.createDir("Import");
    folder.createDir("Export");
    const QByteArray padding = paddedStore(20000);
    folder.createFile("ORVAMGR.INI", padding);
    for (int w = 0; w < writers; ++w)
        folder.createFile(QStringLiteral("Import/w%1.dat").arg(w), "x");
    // This DescriptionStore in the test's own process writes to the same store file while the
    // processes run.
    DescriptionStore window(folder.filePath("ORVAMGR.INI"));

    int windowWrites = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int w = 0; w < writers; ++w)
            processes.emplace_back(
                startOrva(folder.path(), {"describe", QStringLiteral("w%1.dat").arg(w),
                                          QStringLiteral("round %1").arg(round)}));
        // The window writes its own entry while the processes run.
        for (int i = 0; i < 5; ++i)
            window.write(QStringLiteral("window-%1.dat").arg(windowWrites++),
                         QStringLiteral("round %1").arg(round));
        // Each round is finished before the next begins, so only that round's processes overlap
        // with the window's writes.
        const QStringList failures = finish(processes);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    const ProfileText store(TestFolder::contents(folder.filePath("ORVAMGR.INI")));
    const QString last = QStringLiteral("round %1").arg(rounds - 1);
    // Each process rewrote its own entry in every round, so the last round's text must be there.
    // An earlier text would mean a later write was lost.
    for (int w = 0; w < writers; ++w)
        QCOMPARE(store.value("Imported", QStringLiteral("w%1.dat").arg(w)), last);
    for (int i = 0; i < windowWrites; ++i)
        QVERIFY(store.value("Imported", QStringLiteral("window-%1.dat").arg(i)).has_value());
    // The count shows that no entry was dropped or doubled: 20000 padding entries, one per writer,
    // and one per window write, which is 30 after six rounds of five.
    QCOMPARE(store.entries("Imported").size(), 20000 + writers + windowWrites);
    // The padding must still open the file byte for byte, so the rewrites kept earlier entries
    // exactly as they were and added the new ones after them.
    QVERIFY(TestFolder::contents(folder.filePath("ORVAMGR.INI")).startsWith(padding));
    qInfo("concurrent writers: %d orva describe processes at once, %d rounds, and %d writes of "
          "the window among them: all %d writes landed",
          writers, rounds, windowWrites, writers * rounds + windowWrites);
}

void TestConcurrentWriters::importProcesses_atOnce_everyFileAndDescriptionLands()
{
    TestFolder folder;
    folder.createDir("Import");
    folder.createDir("Export");
    folder.createFile("ORVAMGR.INI", paddedStore(5000));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < writers; ++w) {
        const QString source =
            folder.createFile(QStringLiteral("src%1").arg(w), QByteArray(4 << 20, char('a' + w)));
        processes.emplace_back(
            startOrva(folder.path(), {"import", source, "--as", QStringLiteral("in%1.dat").arg(w),
                                      "--description", QStringLiteral("import %1").arg(w)}));
    }
    const QStringList failures = finish(processes);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    const ProfileText store(TestFolder::contents(folder.filePath("ORVAMGR.INI")));
    for (int w = 0; w < writers; ++w) {
        QCOMPARE(TestFolder::contents(folder.filePath(QStringLiteral("Import/in%1.dat").arg(w))),
                 QByteArray(4 << 20, char('a' + w)));
        QCOMPARE(store.value("Imported", QStringLiteral("in%1.dat").arg(w)),
                 QStringLiteral("import %1").arg(w));
    }
    // 5000 padding entries plus one per import.
    QCOMPARE(store.entries("Imported").size(), 5000 + writers);
}

void TestConcurrentWriters::lockHeldElsewhere_writerGivesUpInTimeAndSaysSo()
{
    TestFolder folder;
    folder.createDir("Import");
    folder.createDir("Export");
    folder.createFile("Import/a.dat", "a");
    const QByteArray store = "[Imported]\na.dat=before\n";
    folder.createFile("ORVAMGR.INI", store);
    // This process takes the store's lock file first and holds it for the whole run, so the orva
    // process can never get it.
    const int lock = ::open(QFile::encodeName(folder.filePath(".ORVAMGR.INI.lock")).constData(),
                            O_RDWR | O_CREAT, 0644);
    QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);

    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QProcess> orva(startOrva(folder.path(), {"describe", "a.dat", "after"}));
    QVERIFY(orva->waitForFinished(60000));
    const qint64 waited = timer.elapsed();
    ::close(lock);

    // Giving up means exit code 1, with the store-busy message, prefixed by the program name and
    // closed by exceptionReportText, on standard error.
    QCOMPARE(orva->exitCode(), 1);
    QCOMPARE(QString::fromUtf8(orva->readAllStandardError()),
             "orva: " + exceptionReportText(messages::storeBusy(folder.filePath("ORVAMGR.INI"))) +
                 u'\n');
    // The wait is bounded both ways: at least 4.5 s of trying, and under 30 s before giving up.
    QVERIFY2(waited >= 4500 && waited < 30000, qPrintable(QString::number(waited)));
    // The store is byte for byte as before, so nothing was written.
    QCOMPARE(TestFolder::contents(folder.filePath("ORVAMGR.INI")), store);
}

void TestConcurrentWriters::importsOfOneNameInAnyCase_atOnce_exactlyOneLands()
{
    // The five spellings differ only in letter case. The store lookup of "case.dat" below finds
    // whichever spelling won, so that lookup ignores case.
    const QStringList spellings{"Case.dat", "CASE.dat", "case.DAT", "cAsE.dat", "CASE.DAT"};
    // Each of the three rounds uses a fresh folder, and any spelling may win a round.
    for (int round = 0; round < 3; ++round) {
        TestFolder folder;
        folder.createDir("Import");
        folder.createDir("Export");
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int w = 0; w < spellings.size(); ++w) {
            const QString source = folder.createFile(QStringLiteral("src%1").arg(w),
                                                     QByteArray(8 << 20, char('a' + w)));
            processes.emplace_back(
                startOrva(folder.path(), {"import", source, "--as", spellings[w], "--description",
                                          QStringLiteral("import %1").arg(w)}));
        }
        QList<int> landed;
        for (int w = 0; w < spellings.size(); ++w) {
            QProcess& process = *processes[size_t(w)];
            QVERIFY(process.waitForFinished(120000));
            const QString err = QString::fromUtf8(process.readAllStandardError());
            if (process.exitCode() == 0)
                landed += w;
            else
                QVERIFY2(process.exitCode() == 3 && err.contains("already exists"),
                         qPrintable(err));
        }
        QCOMPARE(landed.size(), 1);
        const int winner = landed.front();
        const QStringList held =
            QDir(folder.filePath("Import"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Hidden entries are listed too, so this shows that no loser left a temporary or a second
        // file beside the winner's.
        QCOMPARE(held, QStringList{spellings[winner]});
        QCOMPARE(TestFolder::contents(folder.filePath("Import/" + spellings[winner])),
                 QByteArray(8 << 20, char('a' + winner)));
        const ProfileText store(TestFolder::contents(folder.filePath("ORVAMGR.INI")));
        QCOMPARE(store.entries("Imported").size(), 1);
        // The single store entry carries the winner's description.
        QCOMPARE(store.value("Imported", "case.dat"), QStringLiteral("import %1").arg(winner));
    }
}

void TestConcurrentWriters::describeRacingRename_descriptionEndsOnTheFileThatHoldsIt()
{
    TestFolder folder;
    folder.createDir("Import");
    folder.createDir("Export");
    for (int pair = 0; pair < writers; ++pair)
        folder.createFile(QStringLiteral("Import/k%1.dat").arg(pair), "k");
    std::vector<std::unique_ptr<QProcess>> describes;
    std::vector<std::unique_ptr<QProcess>> renames;
    for (int pair = 0; pair < writers; ++pair) {
        describes.emplace_back(
            startOrva(folder.path(), {"describe", QStringLiteral("k%1.dat").arg(pair),
                                      QStringLiteral("told %1").arg(pair)}));
        // Each describe of k<n>.dat starts alongside a rename of the same file to m<n>.dat, so the
        // two race for the file and the store.
        renames.emplace_back(
            startOrva(folder.path(), {"rename", "imported", QStringLiteral("k%1.dat").arg(pair),
                                      QStringLiteral("m%1.dat").arg(pair)}));
    }
    // Every rename must succeed, whichever order it ran in relative to its describe.
    for (auto& process : renames) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitCode(), 0);
    }
    QList<bool> described;
    for (auto& process : describes) {
        QVERIFY(process->waitForFinished(120000));
        // A describe that comes after the rename finds no file and says so.
        QVERIFY(process->exitCode() == 0 || process->exitCode() == 1);
        described += process->exitCode() == 0;
    }
    const ProfileText store(TestFolder::contents(folder.filePath("ORVAMGR.INI")));
    for (int pair = 0; pair < writers; ++pair) {
        // Whatever the order, neither the file nor an entry stays under the old name. A describe
        // that succeeded ran before its rename, so its text must have moved with the file to
        // m<n>.dat.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Import/k%1.dat").arg(pair))));
        QVERIFY(!store.value("Imported", QStringLiteral("k%1.dat").arg(pair)).has_value());
        if (described[pair])
            QCOMPARE(store.value("Imported", QStringLiteral("m%1.dat").arg(pair)),
                     std::optional<QString>(QStringLiteral("told %1").arg(pair)));
    }
}

QTEST_GUILESS_MAIN(TestConcurrentWriters)
#include "tst_concurrentwriters.moc"
