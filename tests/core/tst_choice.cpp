/*
 * Unit tests for Choice, which moves file rows between an available list and a selected list. Each
 * test builds a ChoiceFixture over real files in a temporary Import folder and seeds the choice
 * from the workspace listings. Select and deselect take row indexes into the list the rows leave.
 * Deselect rereads the folder through Listings, so tests change files on disk between the calls.
 */
#include "common/WorkspaceFixture.h"
#include "core/Choice.h"

#include <QTest>

using namespace orva;

namespace {

// Members are initialised in declaration order: the workspace needs the folder path, the listings
// need the workspace, and the choice needs the listings' collation.
struct ChoiceFixture {
    TestFolder folder;
    Workspace workspace = Workspace::atFolder(folder.path());
    Listings listings{workspace, QLocale(QLocale::C)};
    Choice choice{listings.collation()};

    explicit ChoiceFixture(const QStringList& files)
    {
        for (const QString& name : files)
            folder.createFile("Import/" + name, name.toUtf8());
        // The available list starts as the imported listing and the selected list starts empty.
        choice.reset(listings.imported());
    }
};

} // namespace

class TestChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void select_movesEveryHighlightedRowInListOrder_data();
    void select_movesEveryHighlightedRowInListOrder();
    void select_keepsDescriptionOnly();
    void deselect_movesBackWithFreshDateAndSize();
    void deselect_vanishedFileStaysSelectedAndHighlighted();
    void reset_startsAfresh();
    void rename_keepsListOrder();
};

void TestChoice::select_movesEveryHighlightedRowInListOrder_data()
{
    QTest::addColumn<QList<int>>("highlighted");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("selected");
    // Files are created as d, C, b, A but listed as A, b, C, d, so the collation ignores case and
    // the highlighted indexes refer to that order.
    QTest::newRow("none") << QList<int>{} << QStringList{"A.dat", "b.dat", "C.dat", "d.dat"}
                          << QStringList{};
    QTest::newRow("adjacent") << QList<int>{1, 2} << QStringList{"A.dat", "d.dat"}
                              << QStringList{"b.dat", "C.dat"};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3} << QStringList{}
                         << QStringList{"A.dat", "b.dat", "C.dat", "d.dat"};
    QTest::newRow("first and last")
        << QList<int>{0, 3} << QStringList{"b.dat", "C.dat"} << QStringList{"A.dat", "d.dat"};
}

void TestChoice::select_movesEveryHighlightedRowInListOrder()
{
    QFETCH(QList<int>, highlighted);
    QFETCH(QStringList, available);
    QFETCH(QStringList, selected);
    // The files are created in reverse order, so the listing order comes from the collation and
    // not from creation order.
    ChoiceFixture fixture({"d.dat", "C.dat", "b.dat", "A.dat"});
    fixture.choice.select(std::set<size_t>(highlighted.begin(), highlighted.end()));
    QCOMPARE(rowNames(fixture.choice.available()), available);
    QCOMPARE(rowNames(fixture.choice.selected()), selected);
}

void TestChoice::select_keepsDescriptionOnly()
{
    ChoiceFixture fixture({"b.dat", "a.dat"});
    std::vector<FileRow> rows = fixture.listings.imported();
    // With "b.dat" and "a.dat" the listing order is a, b, so index 1 is b.dat.
    rows[1].description = "bee";
    fixture.choice.reset(rows);
    // B chosen before A still lists, and later combines, A first.
    fixture.choice.select({1});
    // After b leaves, a is the only available row, so it is now index 0.
    fixture.choice.select({0});
    QCOMPARE(rowNames(fixture.choice.selected()), QStringList({"a.dat", "b.dat"}));
    const FileRow& b = fixture.choice.selected()[1];
    QCOMPARE(b.description, QStringLiteral("bee"));
    // A selected row keeps its description but loses the date and size texts that the available
    // list shows.
    QVERIFY(b.dateText.isEmpty());
    QVERIFY(b.sizeText.isEmpty());
}

void TestChoice::deselect_movesBackWithFreshDateAndSize()
{
    ChoiceFixture fixture({"a.dat", "b.dat", "c.dat"});
    fixture.choice.select({0, 1, 2});
    // Rewriting b.dat with 872 bytes shows that deselect reads a fresh size instead of reusing the
    // old one.
    fixture.folder.createFile("Import/b.dat", QByteArray(872, 'x'));
    // Indexes 1 and 2 are b and c in the selected list; the empty result means every row moved
    // back.
    const std::set<size_t> still = fixture.choice.deselect({1, 2}, fixture.listings);
    QVERIFY(still.empty());
    QCOMPARE(rowNames(fixture.choice.available()), QStringList({"b.dat", "c.dat"}));
    QCOMPARE(fixture.choice.available()[0].sizeText, QStringLiteral("872"));
    QVERIFY(!fixture.choice.available()[0].dateText.isEmpty());
    QCOMPARE(rowNames(fixture.choice.selected()), QStringList({"a.dat"}));
}

void TestChoice::deselect_vanishedFileStaysSelectedAndHighlighted()
{
    ChoiceFixture fixture({"a.dat", "b.dat", "c.dat", "d.dat"});
    fixture.choice.select({0, 1, 2, 3});
    // b.dat is deleted and c.dat is renamed away, so neither can be found when the rows are
    // deselected.
    QFile::remove(fixture.folder.filePath("Import/b.dat"));
    QFile::rename(fixture.folder.filePath("Import/c.dat"),
                  fixture.folder.filePath("Import/.c.dat"));
    const std::set<size_t> still = fixture.choice.deselect({0, 1, 2, 3}, fixture.listings);
    QCOMPARE(rowNames(fixture.choice.selected()), QStringList({"b.dat", "c.dat"}));
    // The returned set holds the new selected-list indexes of the rows that stayed, 0 for b and 1
    // for c.
    QCOMPARE(still, (std::set<size_t>{0, 1}));
    QCOMPARE(rowNames(fixture.choice.available()), QStringList({"a.dat", "d.dat"}));
}

void TestChoice::reset_startsAfresh()
{
    ChoiceFixture fixture({"a.dat", "b.dat"});
    fixture.choice.select({0});
    fixture.choice.reset(fixture.listings.imported());
    QCOMPARE(rowNames(fixture.choice.available()), QStringList({"a.dat", "b.dat"}));
    QVERIFY(fixture.choice.selected().empty());
}

void TestChoice::rename_keepsListOrder()
{
    ChoiceFixture fixture({"a.dat", "b.dat", "c.dat"});
    // Renaming a.dat to z.dat re-sorts it to the end, and the call returns its new index, 2.
    QCOMPARE(fixture.choice.renameAvailable(0, "z.dat"), size_t(2));
    QCOMPARE(rowNames(fixture.choice.available()), QStringList({"b.dat", "c.dat", "z.dat"}));
    fixture.choice.select({2});
    fixture.choice.select({0});
    // The selected list is z, b sorted as b, z, so renaming index 1 (z) to a.dat moves it to index
    // 0.
    QCOMPARE(fixture.choice.renameSelected(1, "a.dat"), size_t(0));
    QCOMPARE(rowNames(fixture.choice.selected()), QStringList({"a.dat", "b.dat"}));
}

QTEST_GUILESS_MAIN(TestChoice)
#include "tst_choice.moc"
