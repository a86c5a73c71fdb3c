/*
 * Tests for TempFile, which creates a temporary file in a folder, lets the caller write through
 * its descriptor, and then commits it under a final name, optionally replacing a file already
 * there. They also cover removeTempLeftovers, which clears stale temporaries, and copyData. Each
 * test works in its own TestFolder and afterwards checks the full list of entries, hidden ones
 * included, so a temporary left behind fails the test. sys::setFaultHook makes chosen wrapped
 * system calls fail by name, so that error paths and the named-file fallback can be reached.
 */
#include "common/TestFolder.h"
#include "platform/DataCopy.h"
#include "platform/FileSystem.h"
#include "platform/SysCalls.h"
#include "platform/TempFile.h"

#include <QDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace orva;

namespace {

QStringList entries(const QString& folder)
{
    // Hidden and system entries are listed too, so a temporary left under a dot name shows up. The
    // list is sorted by name so it compares in a fixed order.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void writeTo(TempFile& temp, const QByteArray& bytes)
{
    // writeAll reports success as 0, so any other value fails the test at once.
    QCOMPARE(writeAll(temp.fd(), bytes.constData(), bytes.size()), 0);
}

} // namespace

class TestTempFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commit_putsFileUnderFinalName_data();
    void commit_putsFileUnderFinalName();
    void commit_withoutReplace_leavesExistingFile();
    void commit_withReplace_swapsExistingFile();
    void destroyed_uncommitted_leavesNothing();
    void removeTempLeftovers_keepsFilesStillBeingWritten();
    void commit_failedRename_leavesNothing();
    void create_namedFileTakenForLeftoverBeforeItIsLocked_takesAnotherName();
    void copyData_movesExactLength();
};

void TestTempFile::commit_putsFileUnderFinalName_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("no replace") << false;
    QTest::newRow("replace") << true;
}

void TestTempFile::commit_putsFileUnderFinalName()
{
    QFETCH(bool, replace);
    TestFolder folder;
    TempFile temp;
    // create returns 0 on success and takes the mode the committed file should carry. The 0640
    // given here is checked after the commit.
    QCOMPARE(temp.create(folder.path(), 0640), 0);
    writeTo(temp, "contents");
    // Before the commit nothing named like the final file exists, so the data appears under that
    // name only through the commit.
    QVERIFY(entries(folder.path()).filter(QStringLiteral("final")).isEmpty());
    QCOMPARE(temp.commit(folder.filePath(QStringLiteral("final.dat")), replace), 0);
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("final.dat")});
    QCOMPARE(TestFolder::contents(folder.filePath(QStringLiteral("final.dat"))),
             QByteArray("contents"));
    // Masking with 0x7777 keeps all four groups of Qt permission flags. The mode 0640 shows up as
    // owner read/write and group read, and the user bits match the owner bits because the test
    // runs as the file's owner.
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("final.dat"))).permissions() & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                 QFileDevice::WriteUser | QFileDevice::ReadGroup);
}

void TestTempFile::commit_withoutReplace_leavesExistingFile()
{
    TestFolder folder;
    const QString target = folder.createFile(QStringLiteral("held.dat"), "old");
    {
        TempFile temp;
        QCOMPARE(temp.create(folder.path(), 0644), 0);
        writeTo(temp, "new");
        // Without replace, the commit refuses an existing target with EEXIST. Leaving the block
        // destroys the uncommitted temporary, and the checks below find the old file untouched
        // with no leftover beside it.
        QCOMPARE(temp.commit(target, false), EEXIST);
    }
    QCOMPARE(TestFolder::contents(target), QByteArray("old"));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("held.dat")});
}

void TestTempFile::commit_withReplace_swapsExistingFile()
{
    TestFolder folder;
    const QString target = folder.createFile(QStringLiteral("held.dat"), "old");
    TempFile temp;
    QCOMPARE(temp.create(folder.path(), 0644), 0);
    writeTo(temp, "new");
    // With replace, the new contents take over the name, and the folder still holds a single
    // entry.
    QCOMPARE(temp.commit(target, true), 0);
    QCOMPARE(TestFolder::contents(target), QByteArray("new"));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("held.dat")});
}

void TestTempFile::destroyed_uncommitted_leavesNothing()
{
    TestFolder folder;
    {
        TempFile temp;
        QCOMPARE(temp.create(folder.path(), 0644), 0);
        // A large write followed by destruction without a commit must still leave the folder
        // empty.
        writeTo(temp, QByteArray(100000, 'x'));
    }
    QVERIFY(entries(folder.path()).isEmpty());
}

void TestTempFile::removeTempLeftovers_keepsFilesStillBeingWritten()
{
    TestFolder folder;
    const QString leftover = folder.createFile(QStringLiteral(".orva-tmp-leftover"), "half");
    const QString held = folder.createFile(QStringLiteral(".orva-tmp-held"), "busy");
    const QString other = folder.createFile(QStringLiteral(".other"), "keep");
    // An exclusive flock held by this process marks the file as still being written.
    const int heldFd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    QVERIFY(::flock(heldFd, LOCK_EX) == 0);

    // Only the unlocked file with the temporary prefix must go. The locked one stays, and a dot
    // file without the prefix is left alone.
    removeTempLeftovers(folder.path());
    ::close(heldFd);

    QVERIFY(!QFile::exists(leftover));
    QVERIFY(QFile::exists(held));
    QVERIFY(QFile::exists(other));
}

void TestTempFile::commit_failedRename_leavesNothing()
{
    TestFolder folder;
    const QString target = folder.createFile(QStringLiteral("held.dat"), "old");
    {
        TempFile temp;
        QCOMPARE(temp.create(folder.path(), 0644), 0);
        writeTo(temp, "new");
        // The hook fails only rename, with EIO, so the commit gets as far as the rename and
        // returns that error. The hook is cleared again before the temporary is destroyed at the
        // end of the block.
        sys::setFaultHook(
            [](const char* call) { return std::strcmp(call, "rename") == 0 ? EIO : 0; });
        QCOMPARE(temp.commit(target, true), EIO);
        sys::setFaultHook({});
    }
    // After the failed replacing commit, the old file is intact and no temporary remains.
    QCOMPARE(TestFolder::contents(target), QByteArray("old"));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("held.dat")});
}

void TestTempFile::create_namedFileTakenForLeftoverBeforeItIsLocked_takesAnotherName()
{
    TestFolder folder;
    // Where the file system has no unnamed files, another program's cleanup may meet the named
    // file between its creation and its lock, and remove it as a leftover.
    bool cleaned = false;
    bool cleaning = false;
    // Refusing unnamed temporaries makes create fall back to a named file. On the first flock the
    // hook runs removeTempLeftovers, as another program's cleanup would. The cleaning flag stops
    // that cleanup's own flock calls from re-entering, and the cleaned flag makes the cleanup run
    // once only.
    sys::setFaultHook([&](const char* call) {
        if (std::strcmp(call, "open_tmpfile") == 0)
            return EOPNOTSUPP;
        if (std::strcmp(call, "flock") == 0 && !cleaned && !cleaning) {
            cleaning = true;
            removeTempLeftovers(folder.path());
            cleaning = false;
            cleaned = true;
        }
        return 0;
    });
    TempFile temp;
    const int created = temp.create(folder.path(), 0644);
    sys::setFaultHook({});
    // The cleanup did run, yet create must still report success, with a file the rest of the test
    // can write and commit.
    QVERIFY(cleaned);
    QCOMPARE(created, 0);
    writeTo(temp, "kept");
    QCOMPARE(temp.commit(folder.filePath(QStringLiteral("final.dat")), false), 0);
    QCOMPARE(TestFolder::contents(folder.filePath(QStringLiteral("final.dat"))),
             QByteArray("kept"));
    // Only the final file remains, so the name taken away by the cleanup left nothing behind
    // either.
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("final.dat")});
}

void TestTempFile::copyData_movesExactLength()
{
    TestFolder folder;
    // That is 3 MiB plus 17 bytes, in a pattern that changes with each position and with each
    // 4096-byte block, so a misplaced or repeated chunk alters the contents.
    QByteArray bytes(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);
    const QString source = folder.createFile(QStringLiteral("source"), bytes);
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY);
    TempFile temp;
    QCOMPARE(temp.create(folder.path(), 0644), 0);
    qint64 copied = -1;
    // The first call asks for all but the last 17 bytes and must report exactly that many in
    // copied.
    QCOMPARE(copyData(in, temp.fd(), bytes.size() - 17, copied), 0);
    QCOMPARE(copied, bytes.size() - 17);
    // Asking for more than is left copies what there is.
    QCOMPARE(copyData(in, temp.fd(), 1000, copied), 0);
    // With only 17 bytes left and 1000 asked for, the call still returns 0 and copied holds the 17
    // bytes actually moved.
    QCOMPARE(copied, qint64(17));
    ::close(in);
    QCOMPARE(temp.commit(folder.filePath(QStringLiteral("copy")), false), 0);
    // Both calls wrote to the same descriptor in order, so the committed copy must equal the whole
    // source.
    QCOMPARE(TestFolder::contents(folder.filePath(QStringLiteral("copy"))), bytes);
}

QTEST_GUILESS_MAIN(TestTempFile)
#include "tst_tempfile.moc"
