/*
 * Checks the raw-bytes handling of file names. decodeFileName and encodeFileName must give back
 * the original bytes. displayFileName shows bytes that are not valid UTF-8 as \x escapes, and
 * hasUndecodableBytes flags such names. The last test makes sure an undecodable name, a real
 * replacement character and literal escape text never look alike.
 */
#include "platform/FileNames.h"

#include <QTest>

using namespace orva;

class TestFileNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytesSurviveTheRoundTrip_data();
    void bytesSurviveTheRoundTrip();
    void namesThatListedAlikeStayApart();
};

void TestFileNames::bytesSurviveTheRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("undecodable");
    QTest::newRow("ascii") << QByteArray("a.dat") << "a.dat" << false;
    QTest::newRow("utf-8 accents") << QByteArray("\xc3\xa9t\xc3\xa9.dat") << u"été.dat"_qs << false;
    QTest::newRow("replacement character")
        << QByteArray("\xef\xbf\xbd.dat") << u"\uFFFD.dat"_qs << false;
    QTest::newRow("four-byte character")
        << QByteArray("\xf0\x90\x82\x80.dat") << QString::fromUtf8("\xf0\x90\x82\x80.dat") << false;
    // A byte that is not valid UTF-8 is shown as a backslash, "x" and two lowercase hex digits,
    // and the name is flagged.
    QTest::newRow("lone 0xff") << QByteArray("\xff.dat") << "\\xff.dat" << true;
    QTest::newRow("latin-1 e acute") << QByteArray("\xe9t\xe9.dat") << "\\xe9t\\xe9.dat" << true;
    QTest::newRow("truncated sequence") << QByteArray("a\xe2\x82") << "a\\xe2\\x82" << true;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "\\xc0\\xaf" << true;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xbf") << "\\xed\\xb3\\xbf" << true;
    // A real backslash is doubled when shown, so literal "\xff" text cannot be mistaken for an
    // escape.
    QTest::newRow("backslash") << QByteArray("a\\xff") << "a\\\\xff" << false;
    // A control character is also escaped when shown, but it decoded, so the name is not flagged.
    QTest::newRow("control character") << QByteArray("a\tb") << "a\\x09b" << false;
}

void TestFileNames::bytesSurviveTheRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, undecodable);
    const QString name = decodeFileName(bytes);
    QCOMPARE(encodeFileName(name), bytes);
    QCOMPARE(displayFileName(name), shown);
    QCOMPARE(hasUndecodableBytes(name), undecodable);
}

void TestFileNames::namesThatListedAlikeStayApart()
{
    // Without the checks below, these three names could all show as the same text, and two
    // different files would look like one in a listing.
    const QString invalid = decodeFileName("\xff.dat");
    const QString replacement = decodeFileName("\xef\xbf\xbd.dat");
    const QString literal = decodeFileName("\\xff.dat");
    QVERIFY(invalid != replacement);
    QVERIFY(displayFileName(invalid) != displayFileName(replacement));
    QVERIFY(displayFileName(invalid) != displayFileName(literal));
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
