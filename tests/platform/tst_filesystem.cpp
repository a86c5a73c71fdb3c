/*
 * Checks the file system helpers: listing, single-file lookup, existence, folder making,
 * no-replace rename and whole-file reads. Local helpers make FIFOs and Unix sockets so special
 * entries can be placed in a listing. listOrdinaryFiles keeps regular files and links to them, and
 * findOrdinaryFile applies the same rule to one name. Failures come back as IoError codes, return
 * values or FileContents states, and each test checks the one its function uses.
 */
#include "common/TestFolder.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"

#include <QTest>
#include <algorithm>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orva;

namespace {

// Names are sorted so the comparisons do not depend on the order in which the folder returns
// entries.
QStringList names(const std::vector<FileEntry>& files)
{
    QStringList result;
    for (const FileEntry& file : files)
        result += file.name;
    result.sort();
    return result;
}

void makeFifo(const QString& path)
{
    // QVERIFY in a helper returns only from the helper, so a failed mkfifo does not stop the
    // calling test.
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
}

void makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // Copying at most size-1 bytes leaves the last byte of the zeroed address as a terminator. A
    // longer path would be cut short.
    std::strncpy(address.sun_path, native.constData(), sizeof(address.sun_path) - 1);
    // bind creates the socket entry in the folder, and it stays there after the descriptor is
    // closed.
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
    ::close(fd);
}

} // namespace

class TestFileSystem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listOrdinaryFiles_keepsRegularFilesAndLinksToThem();
    void listOrdinaryFiles_reportsSizeAndTime();
    void listOrdinaryFiles_missingFolder_isEmpty();
    void listOrdinaryFiles_unusualNames();
    void findOrdinaryFile_usesListingRule_data();
    void findOrdinaryFile_usesListingRule();
    void fileExists_countsEveryEntryButFolders();
    void createFolder_failures_data();
    void createFolder_failures();
    void renameNoReplace_neverReplaces();
    void readWholeFile_refusesFifoWithoutWaiting();
    void readWholeFile_tellsMissingFromUnreadable();
};

void TestFileSystem::listOrdinaryFiles_keepsRegularFilesAndLinksToThem()
{
    TestFolder folder;
    folder.createFile(QStringLiteral("a.dat"), "a");
    folder.createFile(QStringLiteral(".hidden"), "h");
    folder.createFile(QStringLiteral("sub/inner.dat"), "i");
    makeFifo(folder.filePath(QStringLiteral("fifo")));
    makeSocket(folder.filePath(QStringLiteral("socket")));
    // Link targets are relative, so they resolve against the folder that holds the link.
    QFile::link(QStringLiteral("a.dat"), folder.filePath(QStringLiteral("link.dat")));
    QFile::link(QStringLiteral("nowhere"), folder.filePath(QStringLiteral("dangling.dat")));
    QFile::link(QStringLiteral("sub"), folder.filePath(QStringLiteral("folderlink")));
    const QString unreadable = folder.createFile(QStringLiteral("unreadable.dat"), "u");
    // The owner can no longer read this file, yet it is still expected in the listing, so listing
    // does not open files.
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);

    // Left out are the hidden file, the folder, the FIFO, the socket, the dangling link and the
    // link to a folder.
    QCOMPARE(names(listOrdinaryFiles(folder.path())),
             QStringList({QStringLiteral("a.dat"), QStringLiteral("link.dat"),
                          QStringLiteral("unreadable.dat")}));
}

void TestFileSystem::listOrdinaryFiles_reportsSizeAndTime()
{
    TestFolder folder;
    // The file is given this UTC time as its last write time. The listing must report it as the
    // same number of seconds since the epoch.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 3, 7), Qt::UTC);
    folder.createFile(QStringLiteral("one.dat"), QByteArray(872, 'x'), when);
    const std::vector<FileEntry> files = listOrdinaryFiles(folder.path());
    QCOMPARE(files.size(), size_t(1));
    QCOMPARE(files[0].size, qint64(872));
    QCOMPARE(files[0].lastWriteTime, when.toSecsSinceEpoch());
}

void TestFileSystem::listOrdinaryFiles_missingFolder_isEmpty()
{
    TestFolder folder;
    QVERIFY(listOrdinaryFiles(folder.filePath(QStringLiteral("missing"))).empty());
    const QString file = folder.createFile(QStringLiteral("plain"), "x");
    // A path that names a regular file also gives an empty listing rather than an error.
    QVERIFY(listOrdinaryFiles(file).empty());
}

void TestFileSystem::listOrdinaryFiles_unusualNames()
{
    TestFolder folder;
    const QStringList unusual{QStringLiteral("tab\there.dat"),
                              QStringLiteral("line\nbreak.dat"),
                              QStringLiteral("  leading.dat"),
                              QStringLiteral("a=b[c].dat"),
                              QString(200, u'n') + QStringLiteral(".dat"),
                              QStringLiteral("Ünïcödé.dat")};
    for (const QString& name : unusual)
        folder.createFile(name, "x");
    QStringList expected = unusual;
    expected.sort();
    QCOMPARE(names(listOrdinaryFiles(folder.path())), expected);
}

void TestFileSystem::findOrdinaryFile_usesListingRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("regular file") << "a.dat" << true;
    QTest::newRow("link to file") << "link.dat" << true;
    QTest::newRow("hidden") << ".hidden" << false;
    QTest::newRow("folder") << "sub" << false;
    QTest::newRow("missing") << "missing.dat" << false;
    // The name must match exactly in letter case, so "A.DAT" does not find "a.dat".
    QTest::newRow("other letter case") << "A.DAT" << false;
    // A name containing a separator is not looked up in a subfolder.
    QTest::newRow("path") << "sub/inner.dat" << false;
}

void TestFileSystem::findOrdinaryFile_usesListingRule()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    TestFolder folder;
    folder.createFile(QStringLiteral("a.dat"), "abc");
    folder.createFile(QStringLiteral(".hidden"), "h");
    folder.createFile(QStringLiteral("sub/inner.dat"), "i");
    QFile::link(QStringLiteral("a.dat"), folder.filePath(QStringLiteral("link.dat")));
    // The folder is passed with a trailing separator and the name separately.
    const auto file = findOrdinaryFile(folder.path() + u'/', name);
    QCOMPARE(file.has_value(), found);
    if (found) {
        QCOMPARE(file->name, name);
        QCOMPARE(file->size, qint64(3));
    }
}

void TestFileSystem::fileExists_countsEveryEntryButFolders()
{
    TestFolder folder;
    folder.createFile(QStringLiteral("a.dat"), "a");
    folder.createDir(QStringLiteral("sub"));
    QFile::link(QStringLiteral("nowhere"), folder.filePath(QStringLiteral("dangling")));
    QFile::link(QStringLiteral("sub"), folder.filePath(QStringLiteral("folderlink")));
    makeFifo(folder.filePath(QStringLiteral("fifo")));
    QVERIFY(fileExists(folder.filePath(QStringLiteral("a.dat"))));
    // A link counts by its target when it has one: "folderlink" leads to a folder and does not
    // count, while the dangling link has no target and counts as an entry.
    QVERIFY(fileExists(folder.filePath(QStringLiteral("dangling"))));
    QVERIFY(fileExists(folder.filePath(QStringLiteral("fifo"))));
    QVERIFY(!fileExists(folder.filePath(QStringLiteral("sub"))));
    QVERIFY(!fileExists(folder.filePath(QStringLiteral("folderlink"))));
    QVERIFY(!fileExists(folder.filePath(QStringLiteral("missing"))));
    // A doubled separator in the path still finds the file.
    QVERIFY(fileExists(folder.path() + QStringLiteral("//a.dat")));
}

void TestFileSystem::createFolder_failures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    // A name already taken gives code 183 whether a file or a folder holds it. The other codes are
    // the values the test expects.
    QTest::newRow("file in the way") << "file" << 183;
    QTest::newRow("folder already there") << "folder" << 183;
    QTest::newRow("missing parent") << "noparent" << 3;
    QTest::newRow("parent not writable") << "readonly" << 5;
}

void TestFileSystem::createFolder_failures()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    TestFolder folder;
    QString target = folder.filePath(QStringLiteral("Import"));
    if (setup == u"file")
        folder.createFile(QStringLiteral("Import"), "x");
    else if (setup == u"folder")
        folder.createDir(QStringLiteral("Import"));
    else if (setup == u"noparent")
        target = folder.filePath(QStringLiteral("missing/Import"));
    else if (setup == u"readonly") {
        if (runningAsRoot())
            QSKIP("the superuser may write into any folder");
        // Permission bits do not stop the superuser, so this case is skipped for root above.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    try {
        createFolder(target);
        // Permissions are restored on both paths before QFAIL or QCOMPARE, which return at once
        // and would otherwise leave the folder read-only.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        QFAIL("no error raised");
    } catch (const IoError& error) {
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        QCOMPARE(error.code(), code);
    }
}

void TestFileSystem::renameNoReplace_neverReplaces()
{
    TestFolder folder;
    const QString a = folder.createFile(QStringLiteral("a.dat"), "aaa");
    const QString b = folder.createFile(QStringLiteral("b.dat"), "bbb");
    // Errors come back as a value, not an exception. EEXIST leaves both files untouched, and 0
    // means the move happened.
    QCOMPARE(renameNoReplace(a, b), EEXIST);
    QCOMPARE(TestFolder::contents(a), QByteArray("aaa"));
    QCOMPARE(TestFolder::contents(b), QByteArray("bbb"));
    const QString c = folder.filePath(QStringLiteral("c.dat"));
    QCOMPARE(renameNoReplace(a, c), 0);
    QVERIFY(!QFile::exists(a));
    QCOMPARE(TestFolder::contents(c), QByteArray("aaa"));
}

void TestFileSystem::readWholeFile_refusesFifoWithoutWaiting()
{
    TestFolder folder;
    const QString fifo = folder.filePath(QStringLiteral("store"));
    makeFifo(fifo);
    // Opening a FIFO for reading normally blocks until a writer appears. Returning Unreadable here
    // shows the read is refused without waiting.
    QCOMPARE(readWholeFile(fifo).state, FileContents::State::Unreadable);
}

void TestFileSystem::readWholeFile_tellsMissingFromUnreadable()
{
    TestFolder folder;
    QCOMPARE(readWholeFile(folder.filePath(QStringLiteral("none"))).state,
             FileContents::State::Missing);
    // A folder is reported as Unreadable, not Missing.
    QCOMPARE(readWholeFile(folder.path()).state, FileContents::State::Unreadable);
    const QString file = folder.createFile(QStringLiteral("f"), "line\r\n");
    const FileContents contents = readWholeFile(file);
    QCOMPARE(contents.state, FileContents::State::Read);
    // The bytes come back unchanged, with the carriage return kept.
    QCOMPARE(contents.bytes, QByteArray("line\r\n"));
    // The superuser can read a file without read permission, so this check runs only for other
    // users.
    if (!runningAsRoot()) {
        QFile::setPermissions(file, QFileDevice::WriteOwner);
        QCOMPARE(readWholeFile(file).state, FileContents::State::Unreadable);
    }
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
