/*
 * Tests how Listings turns a workspace's Import and Export folders into display rows: which
 * entries appear, their order, their date, size and description text, and lookup of one imported
 * row. Each test fills a fresh TestFolder, builds Listings over Workspace::atFolder with a chosen
 * locale, and compares the rows it returns. initTestCase runs first and pins the time zone, so
 * expected date text does not depend on the machine.
 */
#include "common/WorkspaceFixture.h"
#include "core/DescriptionStore.h"
#include "core/Listing.h"

#include <QTest>
#include <ctime>
#include <sys/stat.h>

using namespace orva;

namespace {

} // namespace

class TestListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void imported_listsOrdinaryFilesInListOrder();
    void imported_rowsCarryDateSizeAndDescription();
    void imported_emptyOrMissingFolder_isEmpty();
    void combined_listsExportFolderWithoutDescriptions();
    void findImported_givesFreshRowOrNothing();
};

void TestListing::initTestCase()
{
    // File times below are set in UTC. With TZ forced to UTC, and tzset making the C library
    // reread it, those times read back as the same wall-clock time on any machine.
    qputenv("TZ", "UTC");
    ::tzset();
}

void TestListing::imported_listsOrdinaryFilesInListOrder()
{
    TestFolder folder;
    // The mix of letter cases and digits fixes the ordering rule. The expected list is
    // case-insensitive and compares characters, not numbers, so DATA10 comes before DATA9 because
    // '1' sorts before '9'.
    for (const char* name :
         {"c.dat", "b.dat", "A.dat", "DATA9.DAT", "DATA10.DAT", "abe.dat", "ABD.dat", "abc.dat"})
        folder.createFile(QStringLiteral("Import/") + QString::fromUtf8(name), "x");
    // A dot-file, a subfolder and a file only its owner may read are added. The expected list
    // drops the first two and keeps the read-only file.
    folder.createFile(QStringLiteral("Import/.hidden"), "h");
    folder.createDir(QStringLiteral("Import/sub"));
    const QString readOnly = folder.createFile(QStringLiteral("Import/readonly.dat"), "r");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);

    const Listings listings(Workspace::atFolder(folder.path()), QLocale(QLocale::C));
    // "A.dat" precedes "abc.dat" because '.' sorts below 'b'. "abc", "ABD" and "abe" interleave as
    // if all were lower case.
    QCOMPARE(rowNames(listings.imported()),
             QStringList({"A.dat", "abc.dat", "ABD.dat", "abe.dat", "b.dat", "c.dat", "DATA10.DAT",
                          "DATA9.DAT", "readonly.dat"}));
}

void TestListing::imported_rowsCarryDateSizeAndDescription()
{
    TestFolder folder;
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC);
    // This file is stamped exactly at midnight, so its row is expected to show the date with no
    // time. The file stamped after midnight also shows a time.
    folder.createFile(QStringLiteral("Import/empty.dat"), QByteArray(), midnight);
    folder.createFile(QStringLiteral("Import/one.dat"), QByteArray(872, 'r'), midnight.addSecs(3));
    folder.createFile(QStringLiteral("Import/byhand.dat"), "x", midnight);
    // The entry is stored as ONE.DAT, but the row for one.dat must still find it, so description
    // lookup ignores letter case.
    DescriptionStore(folder.filePath(QStringLiteral("ORVAMGR.INI")))
        .write(QStringLiteral("ONE.DAT"), QStringLiteral("one record"));
    // An entry with an empty value; rows[1] checks only date and size, so its description is not
    // asserted.
    DescriptionStore(folder.filePath(QStringLiteral("ORVAMGR.INI")))
        .write(QStringLiteral("empty.dat"), QString());

    // The en_US locale gives month/day/year with a 12-hour clock, as the expected "3/5/2024
    // 12:00:02 AM" shows.
    const std::vector<FileRow> rows =
        Listings(Workspace::atFolder(folder.path()), QLocale(QStringLiteral("en_US"))).imported();
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].name, QStringLiteral("byhand.dat"));
    // byhand.dat has no store entry at all, so its description is the empty string.
    QCOMPARE(rows[0].description, QString());
    QCOMPARE(rows[1].name, QStringLiteral("empty.dat"));
    QCOMPARE(rows[1].dateText, QStringLiteral("3/5/2024"));
    QCOMPARE(rows[1].sizeText, QStringLiteral("0"));
    QCOMPARE(rows[2].name, QStringLiteral("one.dat"));
    QCOMPARE(rows[2].dateText, QStringLiteral("3/5/2024 12:00:02 AM"));
    QCOMPARE(rows[2].sizeText, QStringLiteral("872"));
    QCOMPARE(rows[2].description, QStringLiteral("one record"));
}

void TestListing::imported_emptyOrMissingFolder_isEmpty()
{
    TestFolder folder;
    // Neither Import nor Export exists yet. Both lists must come back empty rather than fail.
    const Listings listings(Workspace::atFolder(folder.path()), QLocale(QLocale::C));
    QVERIFY(listings.imported().empty());
    QVERIFY(listings.combined().empty());
    // A folder holding only a subfolder still yields no rows, since subfolders are never listed.
    folder.createDir(QStringLiteral("Import/only-a-folder"));
    QVERIFY(listings.imported().empty());
}

void TestListing::combined_listsExportFolderWithoutDescriptions()
{
    TestFolder folder;
    // Export and Import both hold r2.dat, and the store has an entry of that name. The combined
    // rows must ignore both the Import file and the entry.
    folder.createFile(QStringLiteral("Export/r2.dat"), QByteArray(1744, 'x'));
    folder.createFile(QStringLiteral("Export/R1.dat"), "");
    folder.createFile(QStringLiteral("Import/r2.dat"), "same name, other folder");
    DescriptionStore(folder.filePath(QStringLiteral("ORVAMGR.INI")))
        .write(QStringLiteral("r2.dat"), QStringLiteral("imported"));
    const std::vector<FileRow> rows =
        Listings(Workspace::atFolder(folder.path()), QLocale(QLocale::C)).combined();
    // "R1.dat" before "r2.dat": the same case-insensitive order as imported rows.
    QCOMPARE(rowNames(rows), QStringList({"R1.dat", "r2.dat"}));
    // The size comes from the Export copy (1744 bytes), not from the Import file of the same name.
    QCOMPARE(rows[1].sizeText, QStringLiteral("1744"));
    QCOMPARE(rows[1].description, QString());
}

void TestListing::findImported_givesFreshRowOrNothing()
{
    TestFolder folder;
    const QString path = folder.createFile(QStringLiteral("Import/a.dat"), "12345");
    const Listings listings(Workspace::atFolder(folder.path()), QLocale(QLocale::C));
    // findImported takes the description from its caller instead of the store, and the row must
    // carry it unchanged.
    const auto row = listings.findImported(QStringLiteral("a.dat"), QStringLiteral("kept"));
    QVERIFY(row.has_value());
    QCOMPARE(row->sizeText, QStringLiteral("5"));
    QCOMPARE(row->description, QStringLiteral("kept"));
    QFile::remove(path);
    // After the file is deleted, the same Listings object returns an empty optional, so the lookup
    // reads the disk on each call.
    QVERIFY(!listings.findImported(QStringLiteral("a.dat"), QStringLiteral("kept")).has_value());
}

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
