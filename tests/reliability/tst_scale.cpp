#include "common/TestFolder.h"
#include "core/Combine.h"
#include "core/DescriptionStore.h"
#include "core/Listing.h"
#include "core/ProfileText.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace orva;

// Bad input at scale: a workspace of 100,000 files and descriptions, a store line of 10 MB, and a
// combine of many gigabytes (sparse inputs), whose memory must stay flat.
//
// ORVA_LONG_TESTS=1 combines 10 GiB; the default is 1 GiB.

namespace {

constexpr int manyFiles = 100000;

QString numbered(int i)
{
    return QStringLiteral("data-%1.dat").arg(i, 6, 10, QChar(u'0'));
}

// Runs the built `orva` with `args` under /usr/bin/time, which tells the peak resident memory of
// the program alone (a child's own count would start from its parent's). Gives the exit code and
// that peak in KiB.
std::pair<int, long> runMeasured(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/time"),
                  QStringList{"-f", "peak %M", QStringLiteral(ORVA_PROGRAM)} + args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, 0};
    const QString err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    const QString last = err.section(u'\n', -1);
    return {process.exitCode(), last.startsWith("peak ") ? last.mid(5).toLong() : 0};
}

// A sparse input of `size` bytes whose first and last records carry marks.
void makeSparseInput(const QString& path, qint64 size, char mark)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QVERIFY(::ftruncate(fd, size) == 0);
    const QByteArray record(int(recordSize), mark);
    QVERIFY(::pwrite(fd, record.constData(), size_t(record.size()), 0) == record.size());
    const qint64 lastRecord = (size / recordSize - 1) * recordSize;
    QVERIFY(::pwrite(fd, record.constData(), size_t(record.size()), lastRecord) == record.size());
    ::close(fd);
}

QByteArray readAt(const QString& path, qint64 offset, qint64 length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    return file.read(length);
}

} // namespace

class TestScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hundredThousandFilesAndEntries_listWhole();
    void tenMegabyteStoreLine_keptWholeAndOthersByteForByte();
    void combineOfGigabytes_streamsWithFlatMemory();
};

void TestScale::hundredThousandFilesAndEntries_listWhole()
{
    TestFolder folder;
    const Workspace workspace = Workspace::atFolder(folder.path());
    workspace.prepareFolders();
    QByteArray store = "[Imported]\r\n";
    for (int i = 0; i < manyFiles; ++i) {
        const QByteArray path = QFile::encodeName(workspace.importPath(numbered(i)));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        if (i % 1000 == 0)
            QVERIFY(::write(fd, "x", 1) == 1);
        ::close(fd);
        // Every third file is described, in other letter case, so that both kinds are listed.
        if (i % 3 == 0)
            store +=
                numbered(i).toUpper().toUtf8() + "=description " + QByteArray::number(i) + "\r\n";
    }
    // Entries of files that are not there, up to 100,000 in all, do not list.
    for (int i = manyFiles; i < 2 * manyFiles - (manyFiles + 2) / 3; ++i)
        store += numbered(i).toUtf8() + "=no such file\r\n";
    folder.createFile("ORVAMGR.INI", store);
    QCOMPARE(ProfileText(store).entries("Imported").size(), qsizetype(manyFiles));

    QElapsedTimer timer;
    timer.start();
    const std::vector<FileRow> rows = Listings(workspace).imported();
    const qint64 listingMs = timer.elapsed();
    QCOMPARE(rows.size(), size_t(manyFiles));
    for (int i = 0; i < manyFiles; ++i) {
        const FileRow& row = rows[size_t(i)];
        QCOMPARE(row.name, numbered(i)); // the list order of these names is numeric
        QCOMPARE(row.size, i % 1000 == 0 ? qint64(1) : qint64(0));
        QCOMPARE(row.description, i % 3 == 0 ? QStringLiteral("description %1").arg(i) : QString());
    }
    qInfo("scale: %d files with %d store entries listed whole in %lld ms", manyFiles, manyFiles,
          listingMs);
}

void TestScale::tenMegabyteStoreLine_keptWholeAndOthersByteForByte()
{
    TestFolder folder;
    const QByteArray others = "; kept\r\n[Imported]\r\na.dat=first\r\nz.dat=last\r\n";
    const QString path = folder.createFile("ORVAMGR.INI", others);
    DescriptionStore store(path);
    QString long10MB(10 * 1000 * 1000, u'x');
    for (qsizetype i = 0; i < long10MB.size(); i += 997)
        long10MB[i] = QChar(u'a' + int(i % 26));
    store.write("big.dat", long10MB);
    QCOMPARE(store.read("BIG.DAT"), long10MB);
    QCOMPARE(store.readAll().find("big.dat"), long10MB);
    store.write("z.dat", "changed");
    QCOMPARE(store.read("big.dat"), long10MB);
    const QByteArray bytes = TestFolder::contents(path);
    QCOMPARE(bytes, "; kept\r\n[Imported]\r\na.dat=first\r\nz.dat=changed\r\nbig.dat=" +
                        long10MB.toUtf8() + "\r\n");

    // A store whose one line is 10 MB of anything reads, and a write keeps that line whole.
    QByteArray garbage(10 * 1000 * 1000, '\xff');
    garbage.prepend("[Imported]\nnoise=");
    folder.createFile("ORVAMGR.INI", garbage);
    store.write("a.dat", "after the noise");
    QCOMPARE(TestFolder::contents(path), garbage + "\na.dat=after the noise\n");
    QCOMPARE(store.read("noise").size(), qsizetype(10 * 1000 * 1000));
}

void TestScale::combineOfGigabytes_streamsWithFlatMemory()
{
    const qint64 total =
        qEnvironmentVariableIntValue("ORVA_LONG_TESTS") == 1 ? qint64(10) << 30 : qint64(1) << 30;
    if (!QFileInfo::exists("/usr/bin/time"))
        QSKIP("/usr/bin/time (Debian package time) measures the peak memory; it is missing");
    TestFolder folder;
    folder.createDir("Import");
    folder.createDir("Export");
    const qint64 firstSize = total / 2 + 100; // each with a fragment after its whole records
    const qint64 secondSize = total - firstSize;
    makeSparseInput(folder.filePath("Import/a.dat"), firstSize, 'A');
    makeSparseInput(folder.filePath("Import/b.dat"), secondSize, 'B');
    folder.createFile("Import/small.dat", QByteArray(int(recordSize), 'S'));

    const auto [smallExit, smallKiB] =
        runMeasured({"--workspace", folder.path(), "combine", "small.res", "small.dat"});
    QCOMPARE(smallExit, 0);
    QElapsedTimer timer;
    timer.start();
    const auto [bigExit, bigKiB] =
        runMeasured({"--workspace", folder.path(), "combine", "big.res", "b.dat", "a.dat"});
    const qint64 combineMs = timer.elapsed();
    QCOMPARE(bigExit, 0);

    const QString result = folder.filePath("Export/big.res");
    const qint64 firstWhole = firstSize - firstSize % recordSize;
    const qint64 secondWhole = secondSize - secondSize % recordSize;
    QCOMPARE(QFileInfo(result).size(), firstWhole + secondWhole);
    const QByteArray a(int(recordSize), 'A');
    const QByteArray b(int(recordSize), 'B');
    QCOMPARE(readAt(result, 0, recordSize), a); // in name order: a.dat first
    QCOMPARE(readAt(result, firstWhole - recordSize, recordSize), a);
    QCOMPARE(readAt(result, firstWhole, recordSize), b);
    QCOMPARE(readAt(result, firstWhole + secondWhole - recordSize, recordSize), b);
    QCOMPARE(readAt(result, firstWhole + recordSize, 16), QByteArray(16, '\0'));
    QFile::remove(result);

    qInfo("scale: combine of %lld MiB: peak memory %ld KiB, against %ld KiB for one record; "
          "%lld ms",
          total >> 20, bigKiB, smallKiB, combineMs);
    QVERIFY2(bigKiB < smallKiB + 16 * 1024,
             qPrintable(QStringLiteral("memory grew with the input: %1 KiB against %2 KiB")
                            .arg(bigKiB)
                            .arg(smallKiB)));
}

QTEST_GUILESS_MAIN(TestScale)
#include "tst_scale.moc"
