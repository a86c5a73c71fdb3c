/*
 * Tests TQuorinCopyFile, which copies SourceFile to DestinationFile either as is or, in cmExpand
 * mode, expanding an SZDD source. Each test sets the properties through prepare, calls DoCopy and
 * reads LastError; the codes seen are 0 on success, 1 to 5 from the checks made before anything is
 * opened, and 6 for any failure after them. A FaultHookGuard installs a process-wide hook in
 * orva::sys that receives each system call's name and returns an error number to fail it with, or
 * 0 to let it run. Failure tests compare folderState before and after, so even a hidden temporary
 * file left behind fails them.
 */
#include "common/FolderState.h"
#include "common/SzddFixtures.h"
#include "common/TestFolder.h"
#include "components/QuorinCopyFile.h"
#include "platform/FileSystem.h"
#include "platform/SysCalls.h"

#include <QMetaProperty>
#include <QStorageInfo>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using orva::TQuorinCopyFile;
using CopyMode = TQuorinCopyFile::TCopyMode;

// Makes the files a test case starts from.
using Setup = std::function<void(const TestFolder&)>;
// Lets a Setup function sit in a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Setup)

namespace {

// The check and failure tests loop over this array so that each case is checked in both copy
// modes.
constexpr CopyMode bothModes[] = {TQuorinCopyFile::cmAsIs, TQuorinCopyFile::cmExpand};

const char* modeName(CopyMode mode)
{
    return mode == TQuorinCopyFile::cmAsIs ? "as is" : "expand";
}

// A name of the test folder; an empty name stays empty, an absolute one stays as it is.
QString pathIn(const TestFolder& folder, const QString& name)
{
    // An empty name must reach DoCopy unchanged so the empty-name checks can fire, and absolute
    // names such as /dev/null are not meant to be inside the folder.
    return name.isEmpty() || name.startsWith(u'/') ? name : folder.filePath(name);
}

// Sets four of the properties; LastError is left alone because DoCopy sets it and ignores assigned
// values.
void prepare(TQuorinCopyFile& copyFile, const QString& source, const QString& destination,
             CopyMode mode, bool sameAttributes = false)
{
    copyFile.setSourceFile(source);
    copyFile.setDestinationFile(destination);
    copyFile.setCopyMode(mode);
    copyFile.setSameAttributes(sameAttributes);
}

// Uses lstat, so a link is described by its own entry rather than by its target; any failure stops
// the whole run through qFatal.
struct stat statusOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return st;
}

void setMode(const QString& path, mode_t mode)
{
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
        qFatal("cannot chmod %s", qPrintable(path));
}

void setLastWriteTime(const QString& path, timespec when)
{
    // UTIME_OMIT leaves the access time alone, and the second entry sets the last-write time to
    // the nanosecond, which TestFolder::setLastWrite cannot do because it works in whole seconds.
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        qFatal("cannot set the time of %s", qPrintable(path));
}

void makeLink(const QString& target, const QString& path)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("cannot link %s", qPrintable(path));
}

void makeFifo(const QString& path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
        qFatal("cannot make the fifo %s", qPrintable(path));
}

// Installs a fault hook for one test and removes it again.
class FaultHookGuard {
public:
    // The hook is global, so the destructor puts back an empty hook; because QVERIFY returns early
    // from a failing test, only this destructor makes sure later tests run on real system calls.
    explicit FaultHookGuard(orva::sys::FaultHook hook) { orva::sys::setFaultHook(std::move(hook)); }
    ~FaultHookGuard() { orva::sys::setFaultHook({}); }
    // With copying forbidden, no second guard can clear the hook while the first is still alive.
    FaultHookGuard(const FaultHookGuard&) = delete;
    FaultHookGuard& operator=(const FaultHookGuard&) = delete;
};

// The kernel copy answers "not across these file systems", so the copy goes through buffers.
int withoutKernelCopy(const char* call)
{
    // Only copy_file_range fails; every other call gets 0 and runs normally, which drives DoCopy
    // onto its read and write path.
    return qstrcmp(call, "copy_file_range") == 0 ? EXDEV : 0;
}

// The hook reacts to either call name, so the rows about naming the copy do not depend on which of
// the two DoCopy uses.
const QStringList namingCalls{"linkat", "renameat2"};

} // namespace

class TestQuorinCopyFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newInstance_hasDefaults();
    void properties_areTheFiveDesignableOnesInOrder();
    void lastError_assignedValue_isIgnored();

    void doCopy_refusedByChecks_touchesNothing_data();
    void doCopy_refusedByChecks_touchesNothing();
    void doCopy_caseDifferentNames_passSameNameCheck();
    void doCopy_copyImpossible_failsLeavingNothing_data();
    void doCopy_copyImpossible_failsLeavingNothing();
    void doCopy_failingSystemCall_failsLeavingNothing_data();
    void doCopy_failingSystemCall_failsLeavingNothing();
    void doCopy_sourceShrinksDuringCopy_failsLeavingNothing_data();
    void doCopy_sourceShrinksDuringCopy_failsLeavingNothing();
    void doCopy_destinationAppearsDuringCopy_leavesItUntouched_data();
    void doCopy_destinationAppearsDuringCopy_leavesItUntouched();

    void doCopy_copiesContents_data();
    void doCopy_copiesContents();
    void doCopy_expand_restoresMscompressInput_data();
    void doCopy_expand_restoresMscompressInput();
    void doCopy_expand_damagedSource_failsLeavingNothing_data();
    void doCopy_expand_damagedSource_failsLeavingNothing();

    void doCopy_sameAttributes_carriesTimeAndPermissionBits_data();
    void doCopy_sameAttributes_carriesTimeAndPermissionBits();
    void doCopy_withoutCarriedAttributes_givesNewFileModeAndFreshTime_data();
    void doCopy_withoutCarriedAttributes_givesNewFileModeAndFreshTime();

    void doCopy_successAfterFailure_resetsLastError();
    void doCopy_leftoverOfInterruptedCopy_isRemoved();
    void doCopy_fileOf2GiBAndMore_copiesWhole_data();
    void doCopy_fileOf2GiBAndMore_copiesWhole();
};

void TestQuorinCopyFile::newInstance_hasDefaults()
{
    // Built without a parent and with no properties set, so these are the constructor's own
    // defaults.
    const TQuorinCopyFile copyFile;
    QCOMPARE(copyFile.CopyMode(), TQuorinCopyFile::cmAsIs);
    QVERIFY(copyFile.SourceFile().isEmpty());
    QVERIFY(copyFile.DestinationFile().isEmpty());
    QCOMPARE(copyFile.LastError(), 0);
    QCOMPARE(copyFile.SameAttributes(), false);
}

void TestQuorinCopyFile::properties_areTheFiveDesignableOnesInOrder()
{
    // A form stores and loads the component through these properties, by name and in order.
    const QMetaObject& meta = TQuorinCopyFile::staticMetaObject;
    QStringList names;
    // Starting at propertyOffset skips the properties inherited from QObject, such as objectName,
    // so only the class's own properties are listed, in declaration order.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVERIFY2(property.isDesignable() && property.isStored() && property.isWritable(),
                 property.name());
        names += QString::fromLatin1(property.name());
    }
    QCOMPARE(names, QStringList({"CopyMode", "SourceFile", "DestinationFile", "LastError",
                                 "SameAttributes"}));
    const QMetaEnum mode = meta.property(meta.indexOfProperty("CopyMode")).enumerator();
    QCOMPARE(mode.keyToValue("cmAsIs"), 0);
    QCOMPARE(mode.keyToValue("cmExpand"), 1);
    // The test requires the enumeration to be stored in a single byte.
    QCOMPARE(sizeof(CopyMode), size_t(1));
}

void TestQuorinCopyFile::lastError_assignedValue_isIgnored()
{
    TQuorinCopyFile copyFile;
    // Neither the setter nor setProperty changes LastError; only DoCopy does.
    copyFile.setLastError(6);
    QCOMPARE(copyFile.LastError(), 0);
    QVERIFY(copyFile.setProperty("LastError", 4)); // as when a stored form is loaded
    QCOMPARE(copyFile.LastError(), 0);

    // With both names empty, DoCopy fails its first check and sets 1.
    QVERIFY(!copyFile.DoCopy());
    QCOMPARE(copyFile.LastError(), 1);
    // Even assigning 0 does not clear the code that DoCopy set.
    copyFile.setLastError(0);
    QVERIFY(copyFile.setProperty("LastError", 0));
    QCOMPARE(copyFile.LastError(), 1);
}

// The rows fix the order of the checks: an empty source name gives 1 even when the destination
// name is empty too, equal names give 3 even when no such file exists, and a missing source gives
// 4 even when the destination exists. Only after these does an existing destination give 5.
void TestQuorinCopyFile::doCopy_refusedByChecks_touchesNothing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("code");

    const Setup nothing = [](const TestFolder&) {};
    const auto files = [](QStringList names) {
        return Setup([names](const TestFolder& folder) {
            for (const QString& name : names)
                folder.createFile(name, "contents of " + name.toUtf8());
        });
    };
    QTest::newRow("both names empty") << ""
                                      << "" << nothing << 1;
    QTest::newRow("source name empty") << ""
                                       << "copy" << files({"copy"}) << 1;
    QTest::newRow("destination name empty") << "data"
                                            << "" << files({"data"}) << 2;
    QTest::newRow("same names, no such file") << "data"
                                              << "data" << nothing << 3;
    QTest::newRow("same names, existing file") << "data"
                                               << "data" << files({"data"}) << 3;
    QTest::newRow("no source") << "missing"
                               << "copy" << nothing << 4;
    QTest::newRow("no source, destination exists") << "missing"
                                                   << "copy" << files({"copy"}) << 4;
    QTest::newRow("source is a folder")
        << "folder"
        << "copy" << Setup([](const TestFolder& f) { f.createDir("folder"); }) << 4;
    QTest::newRow("destination exists") << "data"
                                        << "copy" << files({"data", "copy"}) << 5;
    // A dangling link and a fifo both count as an existing destination, so the check looks at the
    // directory entry itself, not at what it points to.
    QTest::newRow("destination is a link to nowhere")
        << "data"
        << "copy" << Setup([](const TestFolder& f) {
               f.createFile("data", "data");
               makeLink(f.filePath("nowhere"), f.filePath("copy"));
           })
        << 5;
    QTest::newRow("destination is a fifo") << "data"
                                           << "copy" << Setup([](const TestFolder& f) {
                                                  f.createFile("data", "data");
                                                  makeFifo(f.filePath("copy"));
                                              })
                                           << 5;
}

void TestQuorinCopyFile::doCopy_refusedByChecks_touchesNothing()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(Setup, setup);
    QFETCH(int, code);
    for (const CopyMode mode : bothModes) {
        const TestFolder folder;
        setup(folder);
        const auto before = folderState(folder.path());
        TQuorinCopyFile copyFile;
        prepare(copyFile, pathIn(folder, source), pathIn(folder, destination), mode);
        QVERIFY2(!copyFile.DoCopy(), modeName(mode));
        QCOMPARE(copyFile.LastError(), code);
        // Equal states mean a refused copy created, changed and removed nothing in the folder.
        QCOMPARE(folderState(folder.path()), before);
    }
}

void TestQuorinCopyFile::doCopy_caseDifferentNames_passSameNameCheck()
{
    const TestFolder folder;
    const QString source = folder.createFile("data.dat", "records");
    const QString destination = folder.filePath("DATA.DAT");
    // Where the file system ignores case the other name finds the source and the copy is
    // refused as an existing destination; where it does not, that name is simply free.
    const bool sameFile = orva::fileExists(destination);
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, destination, TQuorinCopyFile::cmAsIs);
    QCOMPARE(copyFile.DoCopy(), !sameFile);
    QCOMPARE(copyFile.LastError(), sameFile ? 5 : 0);
    // Either way the destination name reads "records": it is either the new copy or the source
    // itself.
    QCOMPARE(TestFolder::contents(destination), QByteArray("records"));

    // Both names taken: the destination check refuses, never the same-name check.
    QVERIFY(!copyFile.DoCopy());
    QCOMPARE(copyFile.LastError(), 5);
}

// Everything here passes the name checks and fails only when the copy is attempted, so the code is
// always 6. A folder at the destination name, or a fifo, device or dangling link as the source,
// gives 6 rather than the 5 or 4 of the checks.
void TestQuorinCopyFile::doCopy_copyImpossible_failsLeavingNothing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("deniedOnlyWithoutRoot");

    const auto withData = [](std::function<void(const TestFolder&)> more) {
        return Setup([more](const TestFolder& f) {
            f.createFile("data", seededBytes(100000, 1));
            more(f);
        });
    };
    QTest::newRow("destination is a folder")
        << "data"
        << "target" << withData([](const TestFolder& f) { f.createDir("target"); }) << false;
    QTest::newRow("destination is a link to a folder")
        << "data"
        << "target" << withData([](const TestFolder& f) {
               makeLink(f.createDir("folder"), f.filePath("target"));
           })
        << false;
    QTest::newRow("destination folder missing")
        << "data"
        << "missing/copy" << withData([](const TestFolder&) {}) << false;
    QTest::newRow("source is a fifo")
        << "fifo"
        << "copy" << Setup([](const TestFolder& f) { makeFifo(f.filePath("fifo")); }) << false;
    QTest::newRow("source is a device") << "/dev/null"
                                        << "copy" << Setup([](const TestFolder&) {}) << false;
    QTest::newRow("source is a link to nowhere")
        << "link"
        << "copy"
        << Setup([](const TestFolder& f) { makeLink(f.filePath("nowhere"), f.filePath("link")); })
        << false;
    QTest::newRow("source without read permission")
        << "data"
        << "copy" << withData([](const TestFolder& f) { setMode(f.filePath("data"), 0); }) << true;
    QTest::newRow("destination folder without write permission")
        << "data"
        << "locked/copy"
        << withData([](const TestFolder& f) { setMode(f.createDir("locked"), 0555); }) << true;
}

void TestQuorinCopyFile::doCopy_copyImpossible_failsLeavingNothing()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(Setup, setup);
    QFETCH(bool, deniedOnlyWithoutRoot);
    // The superuser ignores permission bits, so the two permission rows would copy successfully
    // when run as root.
    if (deniedOnlyWithoutRoot && runningAsRoot())
        QSKIP("permissions do not stop the superuser; run the tests as an ordinary user");
    for (const CopyMode mode : bothModes) {
        const TestFolder folder;
        setup(folder);
        const auto before = folderState(folder.path());
        TQuorinCopyFile copyFile;
        prepare(copyFile, pathIn(folder, source), pathIn(folder, destination), mode);
        QVERIFY2(!copyFile.DoCopy(), modeName(mode));
        QCOMPARE(copyFile.LastError(), 6);
        QCOMPARE(folderState(folder.path()), before);
    }
}

// A row with throughBuffers true also sends copy_file_range to EXDEV, so the injected read or
// write fault falls on the buffered path; the other rows leave the kernel copy in place.
void TestQuorinCopyFile::doCopy_failingSystemCall_failsLeavingNothing_data()
{
    QTest::addColumn<CopyMode>("mode");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("failingCalls");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("throughBuffers");

    // 3 << 20 is 3 MiB; packed is the same data as a hand-made SZDD file of literals only.
    const QByteArray plain = seededBytes(3 << 20, 2);
    const QByteArray packed = szdd::literalFile(plain);
    const CopyMode asIs = TQuorinCopyFile::cmAsIs;
    const CopyMode expand = TQuorinCopyFile::cmExpand;
    QTest::newRow("as is, source cannot be opened")
        << asIs << plain << QStringList{"open"} << EACCES << false;
    QTest::newRow("as is, kernel copy fails")
        << asIs << plain << QStringList{"copy_file_range"} << EIO << false;
    QTest::newRow("as is, buffered read fails")
        << asIs << plain << QStringList{"read"} << EIO << true;
    QTest::newRow("as is, buffered write fails")
        << asIs << plain << QStringList{"write"} << ENOSPC << true;
    QTest::newRow("as is, naming the copy fails") << asIs << plain << namingCalls << EIO << false;
    QTest::newRow("expand, reading the compressed source fails")
        << expand << packed << QStringList{"read"} << EIO << false;
    QTest::newRow("expand, writing the expansion fails")
        << expand << packed << QStringList{"write"} << ENOSPC << false;
    QTest::newRow("expand, seeking in the source fails")
        << expand << packed << QStringList{"lseek"} << EIO << false;
    QTest::newRow("expand, naming the copy fails")
        << expand << packed << namingCalls << EIO << false;
    // In expand mode a source without the SZDD header is copied as is, so a kernel-copy fault
    // reaches that path too.
    QTest::newRow("expand, copying a plain source fails")
        << expand << plain << QStringList{"copy_file_range"} << EIO << false;
}

void TestQuorinCopyFile::doCopy_failingSystemCall_failsLeavingNothing()
{
    QFETCH(CopyMode, mode);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, failingCalls);
    QFETCH(int, error);
    QFETCH(bool, throughBuffers);
    const TestFolder folder;
    const QString source = folder.createFile("data", contents);
    const auto before = folderState(folder.path());
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, folder.filePath("copy"), mode);
    {
        // Every call named in failingCalls fails with the row's error, however often it is made.
        const FaultHookGuard guard([&](const char* call) {
            if (failingCalls.contains(QLatin1String(call)))
                return error;
            return throughBuffers ? withoutKernelCopy(call) : 0;
        });
        // The guard lives only inside this block, so the faults reach DoCopy and nothing that
        // comes after it.
        QVERIFY(!copyFile.DoCopy());
    }
    QCOMPARE(copyFile.LastError(), 6);
    QCOMPARE(folderState(folder.path()), before);
}

void TestQuorinCopyFile::doCopy_sourceShrinksDuringCopy_failsLeavingNothing_data()
{
    QTest::addColumn<CopyMode>("mode");
    QTest::addColumn<bool>("throughBuffers");
    QTest::newRow("as is, kernel copy") << TQuorinCopyFile::cmAsIs << false;
    QTest::newRow("as is, through buffers") << TQuorinCopyFile::cmAsIs << true;
    QTest::newRow("expand, plain source") << TQuorinCopyFile::cmExpand << false;
}

void TestQuorinCopyFile::doCopy_sourceShrinksDuringCopy_failsLeavingNothing()
{
    QFETCH(CopyMode, mode);
    QFETCH(bool, throughBuffers);
    const TestFolder folder;
    // 1 << 20 is 1 MiB; the hook cuts it to 1 << 19, 512 KiB, half the file.
    const QString source = folder.createFile("data", seededBytes(1 << 20, 3));
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, folder.filePath("copy"), mode);
    bool shrunk = false;
    {
        // Another program cuts the source to half its size as the data starts to move.
        const FaultHookGuard guard([&](const char* call) {
            const bool moving = qstrcmp(call, "copy_file_range") == 0 || qstrcmp(call, "read") == 0;
            // On the buffered path the cut waits for the first read, because copy_file_range fails
            // there with EXDEV before any data moves.
            if (moving && !shrunk && (!throughBuffers || qstrcmp(call, "read") == 0)) {
                // shrunk turns true only when truncate succeeded, and once it is true the file is
                // not cut again.
                shrunk = ::truncate(QFile::encodeName(source).constData(), 1 << 19) == 0;
            }
            return throughBuffers ? withoutKernelCopy(call) : 0;
        });
        QVERIFY(!copyFile.DoCopy());
    }
    QVERIFY(shrunk);
    QCOMPARE(copyFile.LastError(), 6);
    // The source has changed, so folderState cannot be compared; the names show that no copy or
    // temporary file was left.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"data"});
}

void TestQuorinCopyFile::doCopy_destinationAppearsDuringCopy_leavesItUntouched_data()
{
    QTest::addColumn<CopyMode>("mode");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("appearsAt");

    const QByteArray plain = seededBytes(200000, 4);
    const QStringList opening{"open"}; // the first call after the checks opens the source
    QTest::newRow("as is, as the copy starts") << TQuorinCopyFile::cmAsIs << plain << opening;
    QTest::newRow("as is, before the copy is named")
        << TQuorinCopyFile::cmAsIs << plain << namingCalls;
    QTest::newRow("expand, as the copy starts")
        << TQuorinCopyFile::cmExpand << szdd::literalFile(plain) << opening;
    QTest::newRow("expand, before the copy is named")
        << TQuorinCopyFile::cmExpand << szdd::literalFile(plain) << namingCalls;
}

void TestQuorinCopyFile::doCopy_destinationAppearsDuringCopy_leavesItUntouched()
{
    QFETCH(CopyMode, mode);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, appearsAt);
    const TestFolder folder;
    const QString source = folder.createFile("data", contents);
    const QString destination = folder.filePath("copy");
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, destination, mode);
    bool appeared = false;
    {
        const FaultHookGuard guard([&](const char* call) {
            if (!appeared && appearsAt.contains(QLatin1String(call))) {
                // The file appears only once, after the checks have found the destination name
                // free.
                folder.createFile("copy", "written by another program");
                appeared = true;
            }
            return 0;
        });
        QVERIFY(!copyFile.DoCopy());
    }
    QVERIFY(appeared);
    QCOMPARE(copyFile.LastError(), 6);
    // The other program's file keeps its contents: DoCopy does not overwrite a name that was taken
    // after its checks.
    QCOMPARE(TestFolder::contents(destination), QByteArray("written by another program"));
    // Only the two files remain, so the half-made copy is gone too.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"copy", "data"}));
}

void TestQuorinCopyFile::doCopy_copiesContents_data()
{
    QTest::addColumn<CopyMode>("mode");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("throughBuffers");

    const CopyMode asIs = TQuorinCopyFile::cmAsIs;
    const CopyMode expand = TQuorinCopyFile::cmExpand;
    // Twelve bytes repeated 2000 times gives 24000 bytes of text.
    const QByteArray text = QByteArray("ORVA record ").repeated(2000);
    // (3 << 20) + 3 is 3145731 bytes, three bytes past 3 MiB, so the size is not a round number.
    const QByteArray large = seededBytes((3 << 20) + 3, 5);
    const QByteArray packed = szdd::literalFile(text);
    QByteArray wrongMagic = packed;
    // Changing the last of the eight signature bytes makes the file no longer SZDD, so expand mode
    // copies it unchanged.
    wrongMagic[7] = '\x34';

    QTest::newRow("as is, empty") << asIs << QByteArray() << QByteArray() << false;
    QTest::newRow("as is, 5000 bytes") << asIs << large.left(5000) << large.left(5000) << false;
    QTest::newRow("as is, 3 MiB") << asIs << large << large << false;
    QTest::newRow("as is, 3 MiB through buffers") << asIs << large << large << true;
    QTest::newRow("as is, compressed source stays compressed") << asIs << packed << packed << false;
    QTest::newRow("expand, empty") << expand << QByteArray() << QByteArray() << false;
    // Five bytes cannot hold the eight-byte signature, so the file is treated as plain rather than
    // as damaged.
    QTest::newRow("expand, shorter than the signature")
        << expand << packed.left(5) << packed.left(5) << false;
    QTest::newRow("expand, wrong signature") << expand << wrongMagic << wrongMagic << false;
    QTest::newRow("expand, plain text") << expand << text << text << false;
    QTest::newRow("expand, plain 3 MiB") << expand << large << large << false;
    QTest::newRow("expand, plain 3 MiB through buffers") << expand << large << large << true;
    QTest::newRow("expand, compressed text") << expand << packed << text << false;
    QTest::newRow("expand, compressed 3 MiB")
        << expand << szdd::literalFile(large) << large << false;
    // A header announcing a length of 0 with no body expands to an empty file.
    QTest::newRow("expand, compressed empty file")
        << expand << szdd::header(0) << QByteArray() << false;
}

void TestQuorinCopyFile::doCopy_copiesContents()
{
    QFETCH(CopyMode, mode);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, expected);
    QFETCH(bool, throughBuffers);
    const TestFolder folder;
    const QString sourcePath = folder.createFile("data", source);
    const QString destination = folder.filePath("copy");
    TQuorinCopyFile copyFile;
    prepare(copyFile, sourcePath, destination, mode);
    {
        // A default-constructed FaultHook installs no faults.
        const FaultHookGuard guard(throughBuffers ? withoutKernelCopy : orva::sys::FaultHook());
        QVERIFY(copyFile.DoCopy());
    }
    QCOMPARE(copyFile.LastError(), 0);
    QVERIFY(TestFolder::contents(destination) == expected);
    // The source must be left exactly as it was.
    QVERIFY(TestFolder::contents(sourcePath) == source);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"copy", "data"}));
}

void TestQuorinCopyFile::doCopy_expand_restoresMscompressInput_data()
{
    QTest::addColumn<QByteArray>("original");

    QByteArray lines;
    for (int i = 0; i < 30000; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    // Sixteen bytes, the shortest input the mscompress tool handles without mangling it.
    QTest::newRow("16 bytes") << QByteArray("0123456789abcdef");
    QTest::newRow("text lines") << lines;
    QTest::newRow("incompressible bytes") << seededBytes(70001, 6);
    // 2 << 20 is 2 MiB of zero bytes.
    QTest::newRow("zeros") << QByteArray(2 << 20, '\0');
    // 872 bytes repeated 1500 times gives 1308000 bytes.
    QTest::newRow("records") << QByteArray(872, 'R').repeated(1500);
}

void TestQuorinCopyFile::doCopy_expand_restoresMscompressInput()
{
    QFETCH(QByteArray, original);
    const std::optional<QByteArray> packed = szdd::mscompressed(original);
    if (!packed)
        QSKIP("the mscompress tool is not installed");
    // Confirms the tool's output starts with the same header that szdd::header builds, so both
    // kinds of source share one format.
    QVERIFY(packed->startsWith(szdd::header(quint32(original.size()))));
    const TestFolder folder;
    const QString destination = folder.filePath("copy");
    TQuorinCopyFile copyFile;
    prepare(copyFile, folder.createFile("data_", *packed), destination, TQuorinCopyFile::cmExpand);
    QVERIFY(copyFile.DoCopy());
    QCOMPARE(copyFile.LastError(), 0);
    QVERIFY(TestFolder::contents(destination) == original);
}

void TestQuorinCopyFile::doCopy_expand_damagedSource_failsLeavingNothing_data()
{
    QTest::addColumn<QByteArray>("source");

    // literalFile gives 1000 data bytes plus 125 flag bytes of body after a 14-byte header, 1139
    // bytes in all; packed.mid(14) is that 1125-byte body.
    const QByteArray original = seededBytes(1000, 7);
    const QByteArray packed = szdd::literalFile(original);
    const QByteArray body = packed.mid(14);
    // Eight bytes hold only the signature; 12 end inside the four length bytes at offsets 10 to
    // 13; 14 is the whole header; 15 adds the first flag byte alone.
    QTest::newRow("header cut after the signature") << packed.left(8);
    QTest::newRow("header cut inside the length") << packed.left(12);
    QTest::newRow("header without body") << packed.left(14);
    QTest::newRow("body cut after its first flag byte") << packed.left(15);
    // body.size() / 2 is 562, so this source is 576 bytes long.
    QTest::newRow("body cut in the middle") << packed.left(14 + body.size() / 2);
    QTest::newRow("body cut by its last byte") << packed.chopped(1);
    QTest::newRow("length of 4 GiB") << szdd::header(0xffffffffu) + body;
    // A body that expands to 1000 bytes must fail when the header announces either 999 or 1001.
    QTest::newRow("length one short") << szdd::header(999) + body;
    QTest::newRow("length one over") << szdd::header(1001) + body;
    QTest::newRow("random bytes after a valid header")
        << szdd::header(1000) + seededBytes(body.size(), 8);
    QTest::newRow("unknown method") << szdd::header(1000, 'B') + body;
    // Adds rows cut from real mscompress output only when the tool is installed.
    if (const auto compressed = szdd::mscompressed(QByteArray("ORVA record ").repeated(5000))) {
        for (const qsizetype cut : {qsizetype(14), qsizetype(1000), compressed->size() - 1})
            QTest::addRow("mscompress output cut to %lld bytes", qlonglong(cut))
                << compressed->left(cut);
    }
}

void TestQuorinCopyFile::doCopy_expand_damagedSource_failsLeavingNothing()
{
    QFETCH(QByteArray, source);
    const TestFolder folder;
    folder.createFile("data", source);
    const auto before = folderState(folder.path());
    TQuorinCopyFile copyFile;
    prepare(copyFile, folder.filePath("data"), folder.filePath("copy"), TQuorinCopyFile::cmExpand);
    QVERIFY(!copyFile.DoCopy());
    QCOMPARE(copyFile.LastError(), 6);
    QCOMPARE(folderState(folder.path()), before);
}

void TestQuorinCopyFile::doCopy_sameAttributes_carriesTimeAndPermissionBits_data()
{
    QTest::addColumn<int>("sourceMode");
    QTest::addColumn<int>("copyMode");
    QTest::newRow("read-only") << 0444 << 0444;
    QTest::newRow("owner and group only") << 0640 << 0640;
    QTest::newRow("executable") << 0755 << 0755;
    // 04755 carries the set-user-ID bit, 04000, and the copy ends up with 0755 without it.
    QTest::newRow("set-user-ID is not carried") << 04755 << 0755;
}

void TestQuorinCopyFile::doCopy_sameAttributes_carriesTimeAndPermissionBits()
{
    QFETCH(int, sourceMode);
    QFETCH(int, copyMode);
    const TestFolder folder;
    const QByteArray contents = seededBytes(300000, 9);
    const QString source = folder.createFile("data", contents);
    // A non-zero nanosecond part proves the time is carried to the nanosecond, not just to the
    // second.
    const timespec lastWrite{981201234, 123456789};
    setLastWriteTime(source, lastWrite);
    setMode(source, mode_t(sourceMode));
    const QString destination = folder.filePath("copy");
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, destination, TQuorinCopyFile::cmAsIs, /*sameAttributes*/ true);
    QVERIFY(copyFile.DoCopy());
    QCOMPARE(copyFile.LastError(), 0);
    const struct stat copy = statusOf(destination);
    QCOMPARE(int(copy.st_mode & 07777), copyMode);
    QCOMPARE(qint64(copy.st_mtim.tv_sec), qint64(lastWrite.tv_sec));
    QCOMPARE(qint64(copy.st_mtim.tv_nsec), qint64(lastWrite.tv_nsec));
    QVERIFY(TestFolder::contents(destination) == contents);
}

void TestQuorinCopyFile::doCopy_withoutCarriedAttributes_givesNewFileModeAndFreshTime_data()
{
    QTest::addColumn<CopyMode>("mode");
    QTest::addColumn<bool>("sameAttributes");
    QTest::addColumn<QByteArray>("contents");
    const QByteArray plain = QByteArray("ORVA record ").repeated(100);
    QTest::newRow("as is, attributes not asked for") << TQuorinCopyFile::cmAsIs << false << plain;
    // In expand mode SameAttributes has no effect, even for a plain source that is copied as is.
    QTest::newRow("expand, plain source, attributes asked for")
        << TQuorinCopyFile::cmExpand << true << plain;
    QTest::newRow("expand, compressed source, attributes asked for")
        << TQuorinCopyFile::cmExpand << true << szdd::literalFile(plain);
}

void TestQuorinCopyFile::doCopy_withoutCarriedAttributes_givesNewFileModeAndFreshTime()
{
    QFETCH(CopyMode, mode);
    QFETCH(bool, sameAttributes);
    QFETCH(QByteArray, contents);
    const TestFolder folder;
    const QString source = folder.createFile("data", contents);
    setLastWriteTime(source, {981201234, 0});
    // An old last-write time and mode 0400 on the source, so a copy that carried them would show
    // it.
    setMode(source, 0400);
    const QString destination = folder.filePath("copy");
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, destination, mode, sameAttributes);
    QVERIFY(copyFile.DoCopy());
    const struct stat copy = statusOf(destination);
    QCOMPARE(unsigned(copy.st_mode & 07777), orva::newFileMode());
    // One second of slack covers the clock's second boundary falling between started and the
    // write.
    QVERIFY(qint64(copy.st_mtim.tv_sec) >= started - 1);
}

void TestQuorinCopyFile::doCopy_successAfterFailure_resetsLastError()
{
    const TestFolder folder;
    const QString source = folder.createFile("data", "records");
    folder.createFile("taken", "other");
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, folder.filePath("taken"), TQuorinCopyFile::cmAsIs);
    QVERIFY(!copyFile.DoCopy());
    QCOMPARE(copyFile.LastError(), 5);
    // Reading LastError again does not reset it.
    QCOMPARE(copyFile.LastError(), 5); // kept until the next call
    copyFile.setDestinationFile(folder.filePath("free"));
    // The same component succeeds once the destination is free, and the success resets the code to
    // 0.
    QVERIFY(copyFile.DoCopy());
    QCOMPARE(copyFile.LastError(), 0);
}

void TestQuorinCopyFile::doCopy_leftoverOfInterruptedCopy_isRemoved()
{
    const TestFolder folder;
    const QString source = folder.createFile("data", "records");
    // A file named like a leftover copy is removed by the next copy into that folder, while the
    // user's own hidden file stays.
    folder.createFile("target/.orva-tmp-left", "half a copy"); // no program holds it any more
    folder.createFile("target/.hidden", "the user's own");
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, folder.filePath("target/copy"), TQuorinCopyFile::cmAsIs);
    QVERIFY(copyFile.DoCopy());
    QCOMPARE(QDir(folder.filePath("target"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({".hidden", "copy"}));
}

void TestQuorinCopyFile::doCopy_fileOf2GiBAndMore_copiesWhole_data()
{
    QTest::addColumn<CopyMode>("mode");
    QTest::addColumn<bool>("throughBuffers");
    QTest::newRow("as is") << TQuorinCopyFile::cmAsIs << false;
    QTest::newRow("as is, through buffers") << TQuorinCopyFile::cmAsIs << true;
    QTest::newRow("expand, plain source") << TQuorinCopyFile::cmExpand << false;
}

void TestQuorinCopyFile::doCopy_fileOf2GiBAndMore_copiesWhole()
{
    QFETCH(CopyMode, mode);
    QFETCH(bool, throughBuffers);
    // (1 << 31) + 4097 is 2147487745 bytes, so offsets and sizes pass 2^31.
    const qint64 size = (qint64(1) << 31) + 4097; // past what a signed 32-bit count holds
    const TestFolder folder;
    // Room for the full source and its copy, plus 1 GiB to spare.
    if (QStorageInfo(folder.path()).bytesAvailable() < 2 * size + (qint64(1) << 30))
        QSKIP("not enough free disk space for a copy of 2 GiB");
    // A sparse source with marks at its start, around the 2 GiB line and at its end.
    const QString source = folder.filePath("large");
    // The middle mark starts at 2^31 - 3, so its 16 bytes straddle the 2 GiB line; the last one
    // ends exactly at the end of the file.
    const QList<qint64> marks{0, (qint64(1) << 31) - 3, size - 16};
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize makes the file full length without writing its contents, so the unmarked
        // stretches read as zero.
        QVERIFY(file.resize(size));
        for (const qint64 at : marks) {
            QVERIFY(file.seek(at));
            // "mark@" plus the offset padded with dots to 11 characters is 16 bytes; for offset 0
            // that is "mark@0" followed by ten dots.
            QCOMPARE(file.write("mark@" + QByteArray::number(at).leftJustified(11, '.')), 16);
        }
    }
    const QString destination = folder.filePath("copy");
    TQuorinCopyFile copyFile;
    prepare(copyFile, source, destination, mode);
    {
        const FaultHookGuard guard(throughBuffers ? withoutKernelCopy : orva::sys::FaultHook());
        QVERIFY(copyFile.DoCopy());
    }
    QCOMPARE(copyFile.LastError(), 0);
    QFile copy(destination);
    QCOMPARE(copy.size(), size);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    for (const qint64 at : marks) {
        QVERIFY(copy.seek(at));
        QCOMPARE(copy.read(16), "mark@" + QByteArray::number(at).leftJustified(11, '.'));
    }
    // 1 << 30 is the 1 GiB offset, far from every mark.
    QVERIFY(copy.seek(qint64(1) << 30)); // an unmarked stretch stays zero
    QCOMPARE(copy.read(4096), QByteArray(4096, '\0'));
}

QTEST_GUILESS_MAIN(TestQuorinCopyFile)
#include "tst_quorincopyfile.moc"
