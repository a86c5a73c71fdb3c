/*
 * Checks what import, combine, describe, Save As, rename and delete do when the disk has no room
 * left. Each failing operation must give the expected message and leave the workspace's files, its
 * store and the free space exactly as they were. Once room is made, the same operation must go
 * through. main chooses between two test classes by whether ORVA_FULL_DISK is set. TestFullDisk
 * probes the namespace and starts the binary again inside it, and TestOnFullDisk runs there,
 * building a DiskWorkspace on the tmpfs and filling the rest with one filler file before each
 * check.
 */
#include "common/TestFolder.h"
#include "components/QuorinCopyFile.h"
#include "core/Combine.h"
#include "core/DescriptionStore.h"
#include "core/Import.h"
#include "core/Messages.h"
#include "core/StoredFiles.h"
#include "core/UserError.h"
#include "platform/IoError.h"
#include "reliability/WorkspaceState.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace orva;

// The operations on a disk that really is full: a small tmpfs, mounted in a user namespace of the
// test's own. The test program runs itself again inside that namespace (ORVA_FULL_DISK then names
// the mounted folder); where the kernel refuses such a namespace, the test is skipped and says so.

namespace {

// Set only for the child run inside the namespace, where it names the tmpfs mount point; main
// tests whether it is present to pick the test class.
const char* const diskVariable = "ORVA_FULL_DISK";
// Passed to mount as the tmpfs size option, so the whole small disk is 1 MiB.
constexpr qint64 diskSize = 1024 * 1024;

// Gives the bytes an unprivileged process may still write on the file system holding folder, as
// available blocks times fragment size, or -1 when statvfs fails.
qint64 freeBytes(const QString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    // f_bavail leaves out blocks reserved for root; both factors are widened to qint64 so the
    // result is signed and compares directly with spare.
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

// Fills the disk with one file until no more than `spare` bytes are free.
void fill(const QString& path, qint64 spare)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // On failure QVERIFY records it and returns from fill before anything is written.
    QVERIFY(fd >= 0);
    const QByteArray block(4096, 'z');
    // Free space is checked before each 4096-byte block, so the fill ends at most one block below
    // spare; the caller allows for this with spare + 4096.
    while (freeBytes(QFileInfo(path).path()) > spare) {
        // A failed or empty write (a full disk, for example) ends the loop, so it cannot spin when
        // free space never drops to spare.
        if (::write(fd, block.constData(), size_t(block.size())) <= 0)
            break;
    }
    ::close(fd);
}

// Turns an operation into a string that can be compared: "done" when run returns, or the message
// of the Error it throws; other exceptions pass through to QTest.
template <typename Run> QString outcomeOf(Run run)
{
    try {
        run();
        return QStringLiteral("done");
    } catch (const Error& error) {
        return error.message();
    }
}

// A workspace on the small disk, with data files to import kept on the ordinary one.
struct DiskWorkspace {
    // On the ordinary disk, so the import source takes no room on the tmpfs.
    TestFolder elsewhere;
    // Declared before workspace, and members are initialised in declaration order, so base is set
    // when Workspace::atFolder reads it.
    QString base = qEnvironmentVariable(diskVariable) + QStringLiteral("/ws");
    Workspace workspace = Workspace::atFolder(base);
    // 600 * 872 = 523,200 bytes, about half the 1 MiB disk: importing it cannot fit once the
    // filler is written, but fits after the filler is removed.
    QString bigSource = elsewhere.createFile("big.src", QByteArray(600 * 872, 'b'));

    DiskWorkspace()
    {
        // Clears whatever an earlier case left on the shared tmpfs before laying out a fresh
        // workspace.
        QDir(base).removeRecursively();
        QDir().mkpath(base);
        workspace.prepareFolders();
        // These writes happen before any fill, so they have room; two imports and one result give
        // combine its inputs, a result to replace, and two store entries to rewrite.
        writeFile(workspace.importPath("jan.dat"), QByteArray(100 * 872, 'j'));
        writeFile(workspace.importPath("feb.dat"), QByteArray(200 * 872, 'f'));
        writeFile(workspace.exportPath("old.res"), QByteArray(10 * 872, 'o'));
        writeFile(workspace.storePath(), "[Imported]\njan.dat=January\nfeb.dat=February\n");
        QDir().mkpath(base + QStringLiteral("/saved"));
    }
    // The filler lies under base, so this also frees the disk for the next case.
    ~DiskWorkspace() { QDir(base).removeRecursively(); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // Inside base, so the destructor's recursive removal deletes it.
    QString filler() const { return base + QStringLiteral("/filler"); }
};

// An operation run on the workspace, with a data file to import.
using DiskRun = std::function<void(const Workspace&, const QString& source)>;

} // namespace

// Lets a DiskRun be used as a QTest data column.
Q_DECLARE_METATYPE(DiskRun)

// Run inside the namespace, on the small disk.
class TestOnFullDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operation_outOfSpace_changesNothingAndSaysSo_data();
    void operation_outOfSpace_changesNothingAndSaysSo();
    void rename_storeOutOfSpace_fileKeepsItsNameAndStoreKept();
    void delete_onFullDisk_works();
};

// Each row pairs an operation with the spare bytes left after filling and the exact message it
// must fail with. Spare 0 leaves no room at all; a larger spare lets the operation write part of
// its data and then run out.
void TestOnFullDisk::operation_outOfSpace_changesNothingAndSaysSo_data()
{
    using Run = DiskRun;
    QTest::addColumn<Run>("run");
    QTest::addColumn<qint64>("spare");
    QTest::addColumn<QString>("message");
    const Run importNew = [](const Workspace& ws, const QString& source) {
        Import(ws).run(source, "big.dat", "big");
    };
    const Run importReplacing = [](const Workspace& ws, const QString& source) {
        // The upper-case name is expected to match the held jan.dat, so this import replaces a
        // file that already exists.
        Import(ws).run(source, "JAN.DAT", "bigger");
    };
    const Run combineNew = [](const Workspace& ws, const QString&) {
        Combine(ws, ws.exportDir(), "new.res").run({"feb.dat", "jan.dat"}, false);
    };
    const Run combineReplacing = [](const Workspace& ws, const QString&) {
        // The last argument allows replacing old.res; combineNew passes false because new.res does
        // not exist yet.
        Combine(ws, ws.exportDir(), "old.res").run({"feb.dat", "jan.dat"}, true);
    };
    const Run describe = [](const Workspace& ws, const QString&) {
        // The 5000-character description makes the store rewrite need more room than the full disk
        // has.
        StoredFiles(ws, StoredFiles::Folder::Imported).describe("feb.dat", QString(5000, u'd'));
    };
    // The copy goes to a folder on the small disk, outside the workspace's own folders.
    const Run saveAs = [](const Workspace& ws, const QString&) {
        TQuorinCopyFile copy;
        copy.setSourceFile(ws.importPath("feb.dat"));
        copy.setDestinationFile(ws.baseDir() + QStringLiteral("/saved/feb copy.dat"));
        // DoCopy reports failure only through its return value; throwing the Error lets outcomeOf
        // read its message like the other operations.
        if (!copy.DoCopy())
            throw Error(messages::copyFailed());
    };
    // Import wraps the system text of ENOSPC, combine reports the IoError message for code 112,
    // and a failed store write names the store file under the mount point.
    const QString noSpace = messages::importFailed(messages::systemErrorText(ENOSPC));
    const QString diskFull = IoError::fromCode(112).message();
    const QString storeFull = messages::unableToWrite(qEnvironmentVariable(diskVariable) +
                                                      QStringLiteral("/ws/ORVAMGR.INI"));
    QTest::newRow("import, disk full") << importNew << qint64(0) << noSpace;
    // 128 KiB spare is less than the 523,200-byte source, so the import starts writing and then
    // fails partway through.
    QTest::newRow("import, fits in part") << importNew << qint64(128 * 1024) << noSpace;
    QTest::newRow("import replacing, fits in part")
        << importReplacing << qint64(128 * 1024) << noSpace;
    QTest::newRow("combine, disk full") << combineNew << qint64(0) << diskFull;
    QTest::newRow("combine, fits in part") << combineNew << qint64(128 * 1024) << diskFull;
    QTest::newRow("combine replacing, fits in part")
        << combineReplacing << qint64(128 * 1024) << diskFull;
    QTest::newRow("describe, disk full") << describe << qint64(0) << storeFull;
    QTest::newRow("Save As, disk full") << saveAs << qint64(0) << messages::copyFailed();
    // 64 KiB spare against feb.dat's 200 * 872 = 174,400 bytes makes the copy fail partway
    // through.
    QTest::newRow("Save As, fits in part") << saveAs << qint64(64 * 1024) << messages::copyFailed();
}

void TestOnFullDisk::operation_outOfSpace_changesNothingAndSaysSo()
{
    QFETCH(DiskRun, run);
    QFETCH(qint64, spare);
    QFETCH(QString, message);
    DiskWorkspace disk;
    // The fill comes after DiskWorkspace is built, so the workspace files exist and only what the
    // operation writes is short of room.
    fill(disk.filler(), spare);
    const QStringList saved{QStringLiteral("saved")};
    const WorkspaceState before = WorkspaceState::of(disk.workspace, saved);
    const qint64 freeBefore = freeBytes(disk.base);
    // If statvfs still shows more than one block above spare, the filler could not grow and the
    // case would prove nothing.
    QVERIFY2(freeBefore <= spare + 4096, "the disk could not be filled");

    QCOMPARE(outcomeOf([&] { run(disk.workspace, disk.bigSource); }), message);
    // The snapshot includes the saved folder, so a partial Save As copy left behind fails this
    // check.
    QCOMPARE(WorkspaceState::of(disk.workspace, saved), before);
    QCOMPARE(freeBytes(disk.base), freeBefore); // nothing written is still held, named or not

    // With room made, the same operation goes through.
    QFile::remove(disk.filler());
    // The same closure is run again with the filler gone; success shows the first failure came
    // from lack of room.
    QCOMPARE(outcomeOf([&] { run(disk.workspace, disk.bigSource); }), QStringLiteral("done"));
    QVERIFY(WorkspaceState::of(disk.workspace, saved) != before);
    // After success the state's hidden list must be empty, so nothing is left beside the visible
    // files.
    QVERIFY(WorkspaceState::of(disk.workspace, saved).hidden.isEmpty());
}

void TestOnFullDisk::rename_storeOutOfSpace_fileKeepsItsNameAndStoreKept()
{
    DiskWorkspace disk;
    // Spare 0: not even the store rewrite has room.
    fill(disk.filler(), 0);
    const WorkspaceState before = WorkspaceState::of(disk.workspace);
    const QString outcome = outcomeOf([&] {
        StoredFiles(disk.workspace, StoredFiles::Folder::Imported)
            .rename("jan.dat", "january.dat", "January");
    });
    const WorkspaceState after = WorkspaceState::of(disk.workspace);
    // Logs which of the two accepted outcomes happened on this disk.
    qInfo() << "rename on a full disk:" << outcome;
    // The rename itself needs no room; moving the description rewrites the store, which does.
    // Either it fitted, or the file keeps its name, the store is as it was, and the user is told.
    if (outcome == QStringLiteral("done")) {
        QVERIFY(after.imported.contains("january.dat") && !after.imported.contains("jan.dat"));
        QCOMPARE(DescriptionStore(disk.workspace.storePath()).read("january.dat"),
                 QStringLiteral("January"));
    } else {
        QCOMPARE(outcome, messages::unableToWrite(disk.workspace.storePath()));
        QCOMPARE(after.store, before.store);
        QCOMPARE(after.imported, before.imported);
    }
    // Both branches require the hidden list to be empty.
    QVERIFY(after.hidden.isEmpty());
}

// Deleting must work with no free space at all, for a file in the imported folder and one in the
// combined folder.
void TestOnFullDisk::delete_onFullDisk_works()
{
    DiskWorkspace disk;
    fill(disk.filler(), 0);
    StoredFiles(disk.workspace, StoredFiles::Folder::Imported).remove("feb.dat");
    StoredFiles(disk.workspace, StoredFiles::Folder::Combined).remove("old.res");
    // Only jan.dat remains of the two imports.
    QCOMPARE(WorkspaceState::of(disk.workspace).imported.keys(), QStringList{"jan.dat"});
    QVERIFY(WorkspaceState::of(disk.workspace).combined.isEmpty());
}

// Run as the test: mounts the small disk in a namespace of its own and runs the tests above there.
class TestFullDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operations_onARealFullDisk();
};

// The unshare argument list creates a user namespace (mapping the caller to root) and a mount
// namespace. Inside, sh mounts a tmpfs of diskSize on mountPoint ($0) and execs the remaining
// arguments. It is used twice: with true as a probe, then with this test binary.
void TestFullDisk::operations_onARealFullDisk()
{
    TestFolder folder;
    const QString mountPoint = folder.createDir("disk");
    const QStringList namespaced{
        "--user",
        "--map-root-user",
        "--mount",
        "sh",
        "-c",
        QStringLiteral("mount -t tmpfs -o size=%1 tmpfs \"$0\" || exit 97; "
                       "exec \"$@\"")
            .arg(diskSize),
        mountPoint};
    QProcess probe;
    probe.start("unshare", namespaced + QStringList{"true"});
    // A timeout, crash or non-zero exit of the probe (97 when the mount itself is refused) skips
    // the test, giving unshare's stderr and QProcess's error text.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        QSKIP(qPrintable("the kernel refuses a tmpfs in an unprivileged user namespace here, so "
                         "the full-disk tests cannot run: " +
                         QString::fromLocal8Bit(probe.readAllStandardError()).trimmed() +
                         probe.errorString()));

    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child sees ORVA_FULL_DISK and so runs TestOnFullDisk; the tmpfs exists only inside its
    // namespace, mounted on the same path.
    env.insert(diskVariable, mountPoint);
    inner.setProcessEnvironment(env);
    // Merged channels keep the child's QTest output and errors in one stream for the log below.
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start("unshare", namespaced + QStringList{QCoreApplication::applicationFilePath()});
    // The whole inner run gets five minutes.
    QVERIFY(inner.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(inner.readAll());
    qInfo().noquote() << output;
    QVERIFY2(inner.exitStatus() == QProcess::NormalExit && inner.exitCode() == 0,
             "the tests on the full disk failed (their output is above)");
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The variable decides which class runs, so one binary serves as both the outer probe and the
    // inner tests.
    if (qEnvironmentVariableIsSet(diskVariable)) {
        TestOnFullDisk tests;
        return QTest::qExec(&tests, argc, argv);
    }
    TestFullDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fulldisk.moc"
