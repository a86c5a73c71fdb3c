/*
 * Checks NameCollation, the ordering used for file names, through compare, order and sort. Each
 * ordered pair is checked in both directions of compare and through order, under the C, en_US and
 * de_DE locales. So the expected order is the same whichever of these locales is given. A final
 * test checks that only equal text compares equal, so sorting has a fixed outcome.
 */
#include "platform/Collation.h"

#include <QTest>

using namespace orva;

class TestCollation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compare_ordersNamesAsWordSort_data();
    void compare_ordersNamesAsWordSort();
    void sort_ordersListOnce();
    void compare_equalOnlyForEqualText();
};

void TestCollation::compare_ordersNamesAsWordSort_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The same rows are added for each locale, with the locale in the row name, so a
    // locale-dependent difference shows up as a failing row.
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        auto row = [&](const char* what, const char* a, const char* b) {
            QTest::addRow("%s %s", locale, what) << locale << a << b;
        };
        row("case ignored", "A.dat", "b.dat");
        row("case ignored 2", "b.dat", "C.dat");
        // Digits compare character by character, not as numbers: "1" sorts before "9", so DATA10
        // comes before DATA9.
        row("digits as characters", "DATA10.DAT", "DATA9.DAT");
        row("abc before ABD", "abc.dat", "ABD.dat");
        row("ABD before abe", "ABD.dat", "abe.dat");
        // When the names match with case ignored, lower case decides the tie and comes first.
        row("lower case first on tie", "data.dat", "DATA.DAT");
        row("lower case first on tie 2", "a.dat", "A.dat");
        row("shorter name first", "data.dat", "data1.dat");
        // The hyphen is skipped at first: "coop" against "cop" is decided by "o" before "p".
        row("hyphen ignored first", "co-op.dat", "cop.dat");
        row("hyphen ignored first 2", "coop.dat", "co-opz.dat");
        row("apostrophe ignored first", "o'neil.dat", "oneill.dat");
        // With the hyphen skipped, both read "coop". Only then does the hyphen break the tie,
        // putting "co-op" first.
        row("hyphen decides on tie", "co-op.dat", "coop.dat");
        // Unlike the hyphen, the underscore is not skipped and sorts before letters, so "a_b"
        // comes before "ab".
        row("punctuation before letters", "a_b.dat", "ab.dat");
        row("digits before letters", "1a.dat", "a.dat");
        row("accented letter after base", "e.dat", "é.dat");
        row("accented letter before next", "é.dat", "f.dat");
    }
}

void TestCollation::compare_ordersNamesAsWordSort()
{
    QFETCH(QString, locale);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const NameCollation collation{QLocale(locale)};
    QVERIFY2(collation.compare(first, second) < 0,
             qPrintable(first + QStringLiteral(" < ") + second));
    QVERIFY2(collation.compare(second, first) > 0,
             qPrintable(second + QStringLiteral(" > ") + first));
    // order returns input indices in sorted sequence. The input {second, first} has first at index
    // 1, so the result is {1, 0}.
    const std::vector<size_t> order = collation.order({second, first});
    QCOMPARE(order, (std::vector<size_t>{1, 0}));
}

void TestCollation::sort_ordersListOnce()
{
    QStringList names{QStringLiteral("c.dat"),      QStringLiteral("DATA9.DAT"),
                      QStringLiteral("A.dat"),      QStringLiteral("b.dat"),
                      QStringLiteral("DATA10.DAT"), QStringLiteral("a.dat")};
    // sort reorders the list in place and places "a.dat" before "A.dat" as the lower-case tie rule
    // requires.
    NameCollation(QLocale(QLocale::C)).sort(names);
    const QStringList expected{QStringLiteral("a.dat"),      QStringLiteral("A.dat"),
                               QStringLiteral("b.dat"),      QStringLiteral("c.dat"),
                               QStringLiteral("DATA10.DAT"), QStringLiteral("DATA9.DAT")};
    QCOMPARE(names, expected);
}

void TestCollation::compare_equalOnlyForEqualText()
{
    const NameCollation collation{QLocale(QLocale::C)};
    QCOMPARE(collation.compare(QStringLiteral("x.dat"), QStringLiteral("x.dat")), 0);
    // Texts that collate alike at every level still get a fixed order.
    const QString composed = QStringLiteral("\u00e9.dat");
    const QString decomposed = QStringLiteral("e\u0301.dat");
    // The precomposed and decomposed accent collate alike, yet they must not compare equal. Their
    // order must be the reverse when the arguments swap.
    QVERIFY(collation.compare(composed, decomposed) != 0);
    QCOMPARE(collation.compare(composed, decomposed), -collation.compare(decomposed, composed));
}

QTEST_GUILESS_MAIN(TestCollation)
#include "tst_collation.moc"
