/*
 * Runs the workspace operations in-process under a FaultInjector that makes the Nth file-system
 * call fail, and sweeps N upward from 1 until a run no longer reaches the fault. Each sweep first
 * runs the operation without faults in fresh, identical SweepWorkspaces, to count its calls and to
 * take WorkspaceState snapshots of the state before and after. Each faulty run then gets its own
 * fresh workspace. It is judged on its outcome string from outcomeOf, the allowed failure texts of
 * its Operation entry, leaked descriptors, the imported listing and any temporary files. counts()
 * gathers figures over all data rows, and cleanupTestCase prints them.
 */
#include "common/SzddFixtures.h"
#include "common/TestFolder.h"
#include "components/QuorinCopyFile.h"
#include "core/Combine.h"
#include "core/DescriptionStore.h"
#include "core/Import.h"
#include "core/Listing.h"
#include "core/Messages.h"
#include "core/StoredFiles.h"
#include "core/UserError.h"
#include "platform/IoError.h"
#include "platform/TempFile.h"
#include "reliability/FaultInjector.h"
#include "reliability/WorkspaceState.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

using namespace orva;

// Every operation that writes is run again and again, the Nth file-system call failing in run N,
// until a run no longer reaches the fault. After every run the workspace must hold each folder
// and the store either as before the operation or as after it, the user must have been told the
// failure in the operation's own words, and no temporary file may be left.

namespace {

// Plain writes the store file. Missing leaves it absent, so the operation must create it. Linked
// writes it under real/ and puts a symbolic link at the store path.
enum class StoreKind { Plain, Missing, Linked };

// A workspace with three imported files, one result and a store with a second section; and a
// source file outside it. Made alike every time.
struct SweepWorkspace {
    TestFolder folder;
    Workspace workspace = Workspace::atFolder(folder.path());
    QString source;

    explicit SweepWorkspace(StoreKind store)
    {
        workspace.prepareFolders();
        // Every file gets the same fixed write time, so snapshots of separately built workspaces
        // can compare equal.
        const QDateTime written(QDate(2024, 3, 1), QTime(8, 0, 0), Qt::UTC);
        // The sizes are 1,844 bytes for jan.dat, 2,616 for feb.dat and 872 for mar.dat.
        folder.createFile("Import/jan.dat", QByteArray(2 * 872 + 100, 'j'), written);
        folder.createFile("Import/feb.dat", QByteArray(3 * 872, 'f'), written);
        folder.createFile("Import/mar.dat", QByteArray(872, 'm'), written);
        folder.createFile("Export/old.res", QByteArray(872, 'o'), written);
        // The source lies in elsewhere/, which otherFolders puts into every snapshot.
        source = folder.createFile("elsewhere/new.src", QByteArray(4 * 872, 'n'), written);
        folder.createFile("Import/packed.dat", szdd::literalFile(QByteArray(3000, 'p')), written);
        // Besides the [Imported] entries, the store holds a comment line and an [Other] section
        // with its own jan.dat key.
        const QByteArray storeText = "[Imported]\r\njan.dat=January\r\nfeb.dat=February\r\n"
                                     "; kept as it is\r\n[Other]\r\njan.dat=not a description\r\n";
        if (store == StoreKind::Plain) {
            folder.createFile("ORVAMGR.INI", storeText);
        } else if (store == StoreKind::Linked) {
            folder.createFile("real/ORVAMGR.INI", storeText);
            QFile::link(folder.filePath("real/ORVAMGR.INI"), workspace.storePath());
        }
    }
};

struct Operation {
    // The name also keys counts() and starts each data row's title.
    QString name;
    StoreKind store;
    std::function<void(const SweepWorkspace&)> run;
    // The outcomes a run may end with when it fails with `err`.
    std::function<QStringList(int err, const SweepWorkspace&)> failures;
};

// done is the outcome of a run that returned normally; declined is the UserError text when an
// existing name is not replaced.
const QString done = QStringLiteral("done");
const QString declined = QStringLiteral("declined");

QString errorBox(const QString& text)
{
    return QStringLiteral("error box: ") + text;
}

QString report(const QString& text)
{
    return QStringLiteral("exception report: ") + text;
}

// The message box that the window shows for a failed copy, and orva's message for one.
struct CopyFailedBox {};

// Turns a run into one comparable string: done, or the text the user would be shown. Catch clauses
// are tried in order, so a UserError gives an error box even if it would also match Error.
// Exceptions of other types are not caught here.
template <typename Run> QString outcomeOf(Run run)
{
    try {
        run();
        return done;
    } catch (const CopyFailedBox&) {
        return QStringLiteral("message box: ") + messages::copyFailed();
    } catch (const UserError& error) {
        return errorBox(error.message());
    } catch (const Error& error) {
        return report(error.message());
    }
}

// Importing as both programs do it: the checks, then the import (the question, when one is
// asked, answered by `replace`).
void importAs(const SweepWorkspace& ws, const QString& name, const QString& description,
              bool replace)
{
    const Import import(ws.workspace);
    // Only NameIsHeld with replace false is declined. The replacing import passes JAN.dat, which
    // differs from the held jan.dat only in letter case.
    switch (import.check(name)) {
    case Import::Check::EmptyName:
    case Import::Check::NotPlain:
        throw UserError(QStringLiteral("refused name"));
    case Import::Check::NameIsHeld:
        if (!replace)
            throw UserError(declined);
        break;
    case Import::Check::Ready:
        break;
    }
    import.run(ws.source, name, description);
}

void combineAs(const SweepWorkspace& ws, const QString& result, bool replace)
{
    // resultExists is checked before run, as in importAs; replace is passed to run as well, and
    // the inputs always go in the order feb, jan, mar.
    const Combine combine(ws.workspace, ws.workspace.exportDir(), result);
    if (combine.resultExists() && !replace)
        throw UserError(declined);
    combine.run({QStringLiteral("feb.dat"), QStringLiteral("jan.dat"), QStringLiteral("mar.dat")},
                replace);
}

void renameAs(const SweepWorkspace& ws, StoredFiles::Folder folder, const QString& from,
              const QString& to)
{
    // Only imported files carry a description: it is read from the store before the rename and
    // handed to it, while combined files pass an empty one.
    const QString description = folder == StoredFiles::Folder::Imported
                                    ? DescriptionStore(ws.workspace.storePath()).read(from)
                                    : QString();
    StoredFiles(ws.workspace, folder).rename(from, to, description);
}

// Save As, and the expand copy of the same component: a copy of an imported file to a new file
// outside the workspace.
void copyAs(const SweepWorkspace& ws, const QString& name, TQuorinCopyFile::TCopyMode mode)
{
    // The destination elsewhere/saved.dat is in otherFolders, so a partial copy shows up in
    // state.others; a false DoCopy becomes CopyFailedBox.
    TQuorinCopyFile copy;
    copy.setCopyMode(mode);
    copy.setSourceFile(ws.workspace.importPath(name));
    copy.setDestinationFile(ws.folder.filePath("elsewhere/saved.dat"));
    if (!copy.DoCopy())
        throw CopyFailedBox();
}

QStringList copyFailures(int, const SweepWorkspace&)
{
    return {QStringLiteral("message box: ") + messages::copyFailed()};
}

// An import may fail in its own words with the system text for err, or with the store-write report
// when the fault hits the store.
QStringList importFailures(int err, const SweepWorkspace& ws)
{
    return {errorBox(messages::importFailed(messages::systemErrorText(err))),
            report(messages::unableToWrite(ws.workspace.storePath()))};
}

QStringList storeFailures(int, const SweepWorkspace& ws)
{
    return {report(messages::unableToWrite(ws.workspace.storePath()))};
}

// A describe first looks for its file, under the workspace lock.
QStringList describeFailures(int err, const SweepWorkspace& ws)
{
    // Besides the store-write report, a describe may report err for the Import folder.
    QStringList outcomes = storeFailures(err, ws);
    outcomes += report(IoError::fromErrno(err, ws.workspace.importDir()).message());
    if (err == ENOENT) // a missing folder on the path reads as an invalid name
        outcomes += report(IoError::fromCode(3).message());
    return outcomes;
}

QStringList combineFailures(int err, const SweepWorkspace& ws)
{
    // A combine may report err as IoError builds it for a path in the Export folder, and also the
    // store-write failures.
    QStringList outcomes{report(IoError::fromErrno(err, ws.workspace.exportPath("x")).message())};
    if (err == ENOENT) // a missing folder on the path reads as an invalid name
        outcomes += report(IoError::fromCode(3).message());
    // The result is put in place under the workspace lock, which lies beside the store.
    return outcomes + storeFailures(err, ws);
}

QStringList renameFailures(int err, const SweepWorkspace& ws)
{
    return QStringList{errorBox(messages::renameFailed())} + storeFailures(err, ws);
}

const std::vector<Operation>& operations()
{
    using Folder = StoredFiles::Folder;
    // Built once as a function-local static; data rows hold an index into it, so the data function
    // and the test function see the same order. Each entry pairs a run with the outcomes it may
    // fail with.
    static const std::vector<Operation> table{
        {"import", StoreKind::Plain,
         [](const SweepWorkspace& ws) { importAs(ws, "apr.dat", "April", false); }, importFailures},
        {"import replacing a held file", StoreKind::Plain,
         [](const SweepWorkspace& ws) { importAs(ws, "JAN.dat", "January, again", true); },
         importFailures},
        {"import creating the store", StoreKind::Missing,
         [](const SweepWorkspace& ws) { importAs(ws, "apr.dat", "April", false); }, importFailures},
        {"combine", StoreKind::Plain,
         [](const SweepWorkspace& ws) { combineAs(ws, "new.res", false); }, combineFailures},
        {"combine replacing a result", StoreKind::Plain,
         [](const SweepWorkspace& ws) { combineAs(ws, "OLD.res", true); }, combineFailures},
        {"describe", StoreKind::Plain,
         [](const SweepWorkspace& ws) {
             // feb.dat already has a description, so this describe replaces an entry.
             StoredFiles(ws.workspace, Folder::Imported).describe("feb.dat", "February, revised");
         },
         describeFailures},
        {"describe through a linked store", StoreKind::Linked,
         [](const SweepWorkspace& ws) {
             // mar.dat has no entry in the store, so this describe adds one while the store path
             // is a link.
             StoredFiles(ws.workspace, Folder::Imported).describe("mar.dat", "March");
         },
         describeFailures},
        {"rename imported", StoreKind::Plain,
         [](const SweepWorkspace& ws) { renameAs(ws, Folder::Imported, "jan.dat", "apr.dat"); },
         renameFailures},
        {"rename imported, letter case only", StoreKind::Plain,
         [](const SweepWorkspace& ws) { renameAs(ws, Folder::Imported, "feb.dat", "FEB.dat"); },
         renameFailures},
        {"rename combined", StoreKind::Plain,
         [](const SweepWorkspace& ws) { renameAs(ws, Folder::Combined, "old.res", "new.res"); },
         renameFailures},
        {"delete imported", StoreKind::Plain,
         [](const SweepWorkspace& ws) {
             StoredFiles(ws.workspace, Folder::Imported).remove("mar.dat");
         },
         [](int err, const SweepWorkspace& ws) {
             // A delete may fail with its own error box or with the store-write report.
             return QStringList{errorBox(messages::deleteFailed())} + storeFailures(err, ws);
         }},
        {"delete combined", StoreKind::Plain,
         [](const SweepWorkspace& ws) {
             // old.res is the one result; the combine operations above write new.res and OLD.res.
             StoredFiles(ws.workspace, Folder::Combined).remove("old.res");
         },
         [](int err, const SweepWorkspace& ws) {
             return QStringList{errorBox(messages::deleteFailed())} + storeFailures(err, ws);
         }},
        {"Save As", StoreKind::Plain,
         [](const SweepWorkspace& ws) { copyAs(ws, "feb.dat", TQuorinCopyFile::cmAsIs); },
         copyFailures},
        {"expand copy", StoreKind::Plain,
         [](const SweepWorkspace& ws) { copyAs(ws, "packed.dat", TQuorinCopyFile::cmExpand); },
         copyFailures},
    };
    return table;
}

// Folders outside the workspace's own that every snapshot includes: real holds the linked store,
// and elsewhere holds the source and the copy destination.
const QStringList otherFolders{QStringLiteral("real"), QStringLiteral("elsewhere")};

// Zeroes mode and lastWrite of each file, so that two maps compare on their other fields only. It
// is used where a failed futimens or fchmod may leave those two fields different.
QMap<QString, FileState> withoutAttributes(QMap<QString, FileState> files)
{
    for (FileState& file : files) {
        file.mode = 0;
        file.lastWrite = 0;
    }
    return files;
}

// Counts the entries of /proc/self/fd, the process's open descriptors on Linux; the count before
// and after a faulty run must match.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Gives names for row titles; any other value prints as a number.
QString errorName(int err)
{
    switch (err) {
    case ENOSPC:
        return QStringLiteral("ENOSPC");
    case EIO:
        return QStringLiteral("EIO");
    case EACCES:
        return QStringLiteral("EACCES");
    case ENOENT:
        return QStringLiteral("ENOENT");
    default:
        return QString::number(err);
    }
}

// What one sweep of an operation did, for the figures printed at the end.
struct SweepCount {
    int callsPerRun = 0;
    int injectedRuns = 0;
    int failedRuns = 0;
    int sweeps = 0;
    // Raised when a sweep starts and lowered only when it reaches its end. A failed QVERIFY
    // returns early, so what remains counts the sweeps that ended on a failed check.
    int sweepsStoppedByALoss = 0;
    int leftoversRemovedByNextWrite = 0;
};

std::map<QString, SweepCount>& counts()
{
    // Shared by all data rows of the run and read by cleanupTestCase.
    static std::map<QString, SweepCount> table;
    return table;
}

} // namespace

class TestFaultSweep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyFailingCall_leavesEachPartBeforeOrAfter_data();
    void everyFailingCall_leavesEachPartBeforeOrAfter();
    void cleanupTestCase();
};

void TestFaultSweep::everyFailingCall_leavesEachPartBeforeOrAfter_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<bool>("namedTemps");
    // Gives 16 rows per operation: four errors, a fault once or from then on, and unnamed or named
    // temporary files; one title is "import, ENOSPC, once, unnamed".
    for (size_t op = 0; op < operations().size(); ++op) {
        for (int err : {ENOSPC, EIO, EACCES, ENOENT}) {
            for (bool persistent : {false, true}) {
                for (bool named : {false, true}) {
                    const QString row = QStringLiteral("%1, %2, %3, %4")
                                            .arg(operations()[op].name, errorName(err),
                                                 persistent ? "from then on" : "once",
                                                 named ? "named temporary files" : "unnamed");
                    QTest::newRow(row.toUtf8().constData())
                        << int(op) << err << persistent << named;
                }
            }
        }
    }
}

void TestFaultSweep::everyFailingCall_leavesEachPartBeforeOrAfter()
{
    QFETCH(int, operation);
    QFETCH(int, error);
    QFETCH(bool, persistent);
    QFETCH(bool, namedTemps);
    const Operation& op = operations()[size_t(operation)];

    WorkspaceState before;
    WorkspaceState after;
    int callsPerRun = 0;
    {
        SweepWorkspace reference(op.store);
        before = WorkspaceState::of(reference.workspace, otherFolders);
        FaultInjector counter(FaultInjector::counting(namedTemps));
        // The fault-free counting run must end done, and its call count bounds the sweep below.
        QCOMPARE(outcomeOf([&] { op.run(reference); }), done);
        callsPerRun = counter.calls();
    }
    {
        // The after snapshot comes from a second fault-free run in a fresh workspace; the first
        // workspace was only snapshotted before its run.
        SweepWorkspace reference(op.store);
        FaultInjector counter(FaultInjector::counting(namedTemps));
        op.run(reference);
        after = WorkspaceState::of(reference.workspace, otherFolders);
    }
    // A fault-free run must leave no hidden file and must change something, or the before/after
    // checks would pass without testing anything.
    QVERIFY2(after.hidden.isEmpty(), qPrintable(after.summary()));
    QVERIFY(before != after);

    SweepCount& count = counts()[op.name];
    // Keeps the largest count seen over this operation's rows.
    count.callsPerRun = std::max(count.callsPerRun, callsPerRun);
    ++count.sweeps;
    ++count.sweepsStoppedByALoss; // until the sweep has run to its end
    const auto persistence =
        persistent ? FaultInjector::Persistence::FromThenOn : FaultInjector::Persistence::Once;
    for (int failAt = 1;; ++failAt) {
        // For example, 20 calls a run allow failAt up to 50; an operation that keeps making calls
        // past that fails here instead of looping forever.
        QVERIFY2(failAt <= 2 * callsPerRun + 10, "the operation does not come to an end");
        SweepWorkspace ws(op.store);
        // Counted after the workspace is built and before the injector exists, so only descriptors
        // left open by the faulty run change the count.
        const int descriptors = openDescriptors();
        QString outcome;
        QString failedCall;
        {
            FaultInjector injector({failAt, error, persistence, namedTemps});
            outcome = outcomeOf([&] { op.run(ws); });
            // An empty name means the run never reached call failAt.
            failedCall = injector.failedCall();
        }
        const WorkspaceState state = WorkspaceState::of(ws.workspace, otherFolders);
        const QString where =
            QStringLiteral("call %1 (%2) failing: %3\n--- workspace now:\n%4\n--- before:\n%5\n"
                           "--- after:\n%6")
                .arg(failAt)
                .arg(failedCall, outcome, state.summary(), before.summary(), after.summary());
        QVERIFY2(openDescriptors() == descriptors, qPrintable("a file stays open; " + where));

        if (failedCall.isEmpty()) {
            // The run made every call it needed: the operation is done, and the sweep too.
            QVERIFY2(outcome == done && state == after, qPrintable(where));
            break;
        }
        ++count.injectedRuns;
        // Carrying a source's time and permission bits is done as well as the file system
        // allows and never fails an import: where only that call failed, the file is whole but
        // may keep the time of its writing and the bits of a new file.
        const bool attributesOnly = failedCall == "futimens" || failedCall == "fchmod";
        // The Import folder counts as done if it equals the after state, or, when only an
        // attribute call failed, if it equals the after state once mode and lastWrite are ignored.
        const bool importedAfter = state.imported == after.imported ||
                                   (attributesOnly && withoutAttributes(state.imported) ==
                                                          withoutAttributes(after.imported));
        QVERIFY2(state.imported == before.imported || importedAfter,
                 qPrintable("Import folder half changed; " + where));
        QVERIFY2(state.combined == before.combined || state.combined == after.combined,
                 qPrintable("Export folder half changed; " + where));
        QVERIFY2(state.others == before.others || state.others == after.others,
                 qPrintable("a file outside the workspace half changed; " + where));
        // The store is compared on its link status as well as its bytes, so replacing a linked
        // store with a plain file, or the reverse, counts as a change even with the same text.
        const bool storeBefore =
            state.store == before.store && state.storeIsLink == before.storeIsLink;
        const bool storeAfter =
            state.store == after.store && state.storeIsLink == after.storeIsLink;
        QVERIFY2(storeBefore || storeAfter, qPrintable("store half changed; " + where));
        // A changed store requires the Import folder to be in its after state already.
        QVERIFY2(storeBefore || importedAfter,
                 qPrintable("the description changed, the file did not; " + where));
        // A run that met a fault yet reported done must have finished every part.
        if (outcome == done) {
            QVERIFY2(importedAfter && state.combined == after.combined &&
                         state.others == after.others && storeAfter,
                     qPrintable("done, yet not all done; " + where));
        } else {
            ++count.failedRuns;
            // A reported failure must be one of the operation's allowed texts for this error, and
            // must not have left everything in its after state.
            QVERIFY2(op.failures(error, ws).contains(outcome),
                     qPrintable("unexpected outcome; " + where));
            const bool allDone = importedAfter && state.combined == after.combined &&
                                 state.others == after.others && storeAfter;
            QVERIFY2(!allDone, qPrintable("reported a failure, yet all is done; " + where));
        }

        // What is listed is never a temporary file, whatever is left on disk.
        const Listings listings(ws.workspace);
        QSet<QString> listed;
        for (const FileRow& row : listings.imported())
            listed.insert(row.name);
        QCOMPARE(listed, QSet<QString>(state.imported.keyBegin(), state.imported.keyEnd()));
        // With a one-time fault the operation must clean up its own temporary files.
        if (!persistent) {
            QVERIFY2(state.hidden.isEmpty(), qPrintable("a temporary file is left; " + where));
        } else {
            // When every later call fails, even removing the temporary file can; the next write
            // to that folder removes it.
            if (!state.hidden.isEmpty())
                ++count.leftoversRemovedByNextWrite;
            // removeTempLeftovers runs on the root, Import, Export and both other folders, after
            // which the snapshot must hold no hidden file.
            for (const QString& folder : QStringList{QString(), "Import", "Export"} + otherFolders)
                removeTempLeftovers(ws.workspace.baseDir() + u'/' + folder);
            QVERIFY2(WorkspaceState::of(ws.workspace, otherFolders).hidden.isEmpty(),
                     qPrintable("a leftover outlives the next write; " + where));
        }
    }
    // Reached only when the loop broke on a run that met no fault.
    --count.sweepsStoppedByALoss;
}

void TestFaultSweep::cleanupTestCase()
{
    // Sums the faulty runs over all operations for the closing line.
    int injected = 0;
    for (const auto& [name, count] : counts()) {
        qInfo("fault sweep: %-36s up to %2d calls a run, %2d sweeps, %5d runs with a fault, "
              "%5d reported failures, %3d left a hidden leftover, %d sweeps stopped by a loss",
              qPrintable(name), count.callsPerRun, count.sweeps, count.injectedRuns,
              count.failedRuns, count.leftoversRemovedByNextWrite, count.sweepsStoppedByALoss);
        injected += count.injectedRuns;
    }
    qInfo("fault sweep: %d runs with an injected fault in all", injected);
}

QTEST_GUILESS_MAIN(TestFaultSweep)
#include "tst_faultsweep.moc"
