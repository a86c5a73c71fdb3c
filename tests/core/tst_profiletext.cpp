/*
 * Tests ProfileText, which holds the raw bytes of an INI-style profile and reads or edits entries
 * of one section. Table rows feed each test through QFETCH. The reading rows cover
 * case-insensitive keys and sections, trimming, quote stripping, duplicates, line ends, code page
 * 1252 against UTF-8, and malformed headers. The editing tests check that setValue, remove and
 * rename rewrite only the lines they must. canWrite refuses keys and values that would read back
 * differently. Reading never alters bytes(), and unrelated bytes survive an edit unchanged.
 */
#include "core/ProfileText.h"

#include <QTest>

using namespace orva;

namespace {
// Every test reads and edits this one section; other sections in the inputs serve only as noise.
const QString imported = QStringLiteral("Imported");
}

class TestProfileText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void value_readsEntriesByRule_data();
    void value_readsEntriesByRule();
    void setValue_editsOnlyItsLine_data();
    void setValue_editsOnlyItsLine();
    void remove_dropsEveryLineOfTheKey();
    void rename_keepsPlaceAndDropsOldKey_data();
    void rename_keepsPlaceAndDropsOldKey();
    void canWrite_refusesLinesThatWouldReadOtherwise_data();
    void canWrite_refusesLinesThatWouldReadOtherwise();
    void bytes_untouchedTextRoundTrips_data();
    void bytes_untouchedTextRoundTrips();
};

void TestProfileText::value_readsEntriesByRule_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QByteArray("[Imported]\nA.dat=one\n") << "A.dat" << true << "one";
    QTest::newRow("key case ignored")
        << QByteArray("[Imported]\nDATA.DAT=x\n") << "data.dat" << true << "x";
    QTest::newRow("section case ignored") << QByteArray("[IMPORTED]\na=x\n") << "a" << true << "x";
    // Blanks and tabs at both ends of the value are cut, inner blanks kept: "  x y \t" reads as "x
    // y".
    QTest::newRow("blanks around value dropped")
        << QByteArray("[Imported]\na=  x y \t\n") << "a" << true << "x y";
    QTest::newRow("double quotes dropped")
        << QByteArray("[Imported]\na=\"q\"\n") << "a" << true << "q";
    // Trimming happens before quote removal, so " 'q' " reads as q.
    QTest::newRow("single quotes dropped")
        << QByteArray("[Imported]\na= 'q' \n") << "a" << true << "q";
    // Quotes are stripped only when the same quote character opens and closes the value. A double
    // quote paired with a single quote stays.
    QTest::newRow("unpaired quote kept")
        << QByteArray("[Imported]\na=\"q'\n") << "a" << true << "\"q'";
    // The key ends at the first '='; any later '=' belongs to the value.
    QTest::newRow("split at first equals")
        << QByteArray("[Imported]\na=b=c\n") << "a" << true << "b=c";
    QTest::newRow("empty value") << QByteArray("[Imported]\na=\n") << "a" << true << "";
    // "a" and "A" are the same key, and the earlier line wins.
    QTest::newRow("first duplicate wins")
        << QByteArray("[Imported]\na=1\nA=2\n") << "a" << true << "1";
    // Entries count only inside the named section; lines in other sections, or before any header,
    // are never found.
    QTest::newRow("other section ignored")
        << QByteArray("[Other]\na=1\n[Imported]\nb=2\n") << "a" << false << "";
    QTest::newRow("before any section ignored")
        << QByteArray("a=1\n[Imported]\n") << "a" << false << "";
    // A second header of the same name resumes the section after [Other], so b is found there.
    QTest::newRow("second section of that name")
        << QByteArray("[Imported]\na=1\n[Other]\n[Imported]\nb=2\n") << "b" << true << "2";
    QTest::newRow("crlf") << QByteArray("[Imported]\r\nA.dat=one\r\n") << "A.dat" << true << "one";
    QTest::newRow("no final line break")
        << QByteArray("[Imported]\r\nA.dat=one") << "A.dat" << true << "one";
    // These bytes are not valid UTF-8, so the line is read as code page 1252. The 'e' is written
    // as \x65 because a hex escape would otherwise absorb the following hex digit.
    QTest::newRow("code page 1252")
        << QByteArray("[Imported]\r\nM\xfcller.dat=Gr\xfc\xdf\x65 \x80\r\n")
        << QStringLiteral("Müller.dat") << true << QStringLiteral("Grüße €");
    // Valid UTF-8 is decoded as UTF-8. MÜLLER.DAT matches the stored lower-case spelling, so case
    // folding also covers non-ASCII letters.
    QTest::newRow("utf-8") << QByteArray("[Imported]\nM\xc3\xbcller.dat=\xe2\x82\xac\n")
                           << QStringLiteral("MÜLLER.DAT") << true << QStringLiteral("€");
    // A leading UTF-8 byte order mark is skipped, so the header on the first line is still
    // recognised.
    QTest::newRow("byte order mark")
        << QByteArray("\xef\xbb\xbf[Imported]\na=1\n") << "a" << true << "1";
    QTest::newRow("header with blanks")
        << QByteArray("  [ Imported ]  \na=1\n") << "a" << true << "1";
    // Without its closing bracket the line is no header. a=1 then belongs to no section and is not
    // found.
    QTest::newRow("header without bracket is no header")
        << QByteArray("[Imported\na=1\n") << "a" << false << "";
    // Keys are not trimmed: " a" is a different key from "a".
    QTest::newRow("key with blanks is its own")
        << QByteArray("[Imported]\n a=1\n") << "a" << false << "";
    // The explicit length keeps the embedded NUL bytes that would otherwise end the literal. Such
    // junk must simply yield nothing.
    QTest::newRow("binary") << QByteArray("\0\x01\xff[Imp\0orted]\n\xfe=\xfd\n", 20) << "a" << false
                            << "";
    QTest::newRow("empty") << QByteArray() << "a" << false << "";
}

void TestProfileText::value_readsEntriesByRule()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, value);
    const ProfileText profile(text);
    const auto read = profile.value(imported, key);
    QCOMPARE(read.has_value(), found);
    if (found)
        QCOMPARE(*read, value);
    // Reading alone must leave the held bytes identical to the input.
    QCOMPARE(profile.bytes(), text);
}

void TestProfileText::setValue_editsOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    // Empty text gains a header and the entry, both with CRLF line ends.
    QTest::newRow("new file") << QByteArray() << "a.dat"
                              << "one" << QByteArray("[Imported]\r\na.dat=one\r\n");
    // The stored spelling DATA.DAT is kept; only the text after '=' changes.
    QTest::newRow("replace keeps stored key")
        << QByteArray("[Imported]\r\nDATA.DAT=old\r\nb=2\r\n") << "Data.dat"
        << "new" << QByteArray("[Imported]\r\nDATA.DAT=new\r\nb=2\r\n");
    // A new key goes right after the section's last entry, ahead of the blank line and the next
    // section. The comment line stays untouched.
    QTest::newRow("add after last entry")
        << QByteArray("; note\r\n[Imported]\r\na=1\r\n\r\n[Other]\r\nx=y\r\n") << "b"
        << "2" << QByteArray("; note\r\n[Imported]\r\na=1\r\nb=2\r\n\r\n[Other]\r\nx=y\r\n");
    // With no such section, a header and the entry are appended at the end.
    QTest::newRow("add section at end")
        << QByteArray("[Other]\r\nx=y\r\n") << "a"
        << "1" << QByteArray("[Other]\r\nx=y\r\n[Imported]\r\na=1\r\n");
    QTest::newRow("no final line break") << QByteArray("[Imported]\r\na=1") << "b"
                                         << "2" << QByteArray("[Imported]\r\na=1\r\nb=2\r\n");
    QTest::newRow("section without line break")
        << QByteArray("[Other]") << "b"
        << "2" << QByteArray("[Other]\r\n[Imported]\r\nb=2\r\n");
    // An existing line is rewritten with its own LF ending and keeps an empty value as "a=".
    QTest::newRow("empty value") << QByteArray("[Imported]\na=1\n") << "a"
                                 << "" << QByteArray("[Imported]\na=\n");
    // The new line follows the file's LF endings, and its text is encoded as UTF-8.
    QTest::newRow("utf-8 written")
        << QByteArray("[Imported]\n") << QStringLiteral("ä.dat") << QStringLiteral("€")
        << QByteArray("[Imported]\n\xc3\xa4.dat=\xe2\x82\xac\n");
    // The matched line is rewritten whole in UTF-8 under its stored spelling. The neighbouring
    // code page 1252 line keeps its original bytes.
    QTest::newRow("code page 1252 line rewritten as utf-8")
        << QByteArray("[Imported]\r\nM\xfcller=x\r\nZ\xfc=keep\r\n") << QStringLiteral("müller")
        << "y" << QByteArray("[Imported]\r\nM\xc3\xbcller=y\r\nZ\xfc=keep\r\n");
    QTest::newRow("other sections untouched") << QByteArray("[Imported]\na=1\n[X]\na=1\n") << "a"
                                              << "2" << QByteArray("[Imported]\na=2\n[X]\na=1\n");
}

void TestProfileText::setValue_editsOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    ProfileText profile(before);
    profile.setValue(imported, key, value);
    QCOMPARE(profile.bytes(), after);
    // Reading the written bytes must give the value back, so every edit has to stay readable.
    QCOMPARE(ProfileText(profile.bytes()).value(imported, key), std::optional<QString>(value));
}

void TestProfileText::remove_dropsEveryLineOfTheKey()
{
    ProfileText profile(QByteArray("[Imported]\na=1\nb=2\nA=3\n[X]\na=4\n"));
    // Both a and A lines of the section go, but [X]'s a=4 stays; remove reports true because
    // something was dropped.
    QVERIFY(profile.remove(imported, QStringLiteral("a")));
    QCOMPARE(profile.bytes(), QByteArray("[Imported]\nb=2\n[X]\na=4\n"));
    // A key with no line returns false and leaves the bytes as they were.
    QVERIFY(!profile.remove(imported, QStringLiteral("missing")));
    QCOMPARE(profile.bytes(), QByteArray("[Imported]\nb=2\n[X]\na=4\n"));
}

void TestProfileText::rename_keepsPlaceAndDropsOldKey_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("oldKey");
    QTest::addColumn<QString>("newKey");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("other name") << QByteArray("[Imported]\na=1\nb=2\n") << "a"
                                << "c" << QByteArray("[Imported]\nc=d\nb=2\n");
    QTest::newRow("letter case only") << QByteArray("[Imported]\r\ndata.dat=1\r\n") << "data.dat"
                                      << "DATA.dat" << QByteArray("[Imported]\r\nDATA.dat=d\r\n");
    // An older entry already under the new name is dropped, so only one c line remains, at a's
    // former place.
    QTest::newRow("stale entry of new name dropped")
        << QByteArray("[Imported]\nc=stale\na=1\n") << "a"
        << "c" << QByteArray("[Imported]\nc=d\n");
    // With no old entry, the new one is appended after the last entry, as setValue would add it.
    QTest::newRow("no old entry") << QByteArray("[Imported]\nb=2\n") << "a"
                                  << "c" << QByteArray("[Imported]\nb=2\nc=d\n");
}

void TestProfileText::rename_keepsPlaceAndDropsOldKey()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, oldKey);
    QFETCH(QString, newKey);
    QFETCH(QByteArray, after);
    ProfileText profile(before);
    // The fourth argument becomes the value of the renamed entry, which is why every expected line
    // reads "=d".
    profile.rename(imported, oldKey, newKey, QStringLiteral("d"));
    QCOMPARE(profile.bytes(), after);
}

void TestProfileText::canWrite_refusesLinesThatWouldReadOtherwise_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("writable");
    QTest::newRow("plain") << "a.dat"
                           << "text" << true;
    // Brackets inside the key or value are allowed, since the line does not begin with '['.
    QTest::newRow("brackets inside") << "a[1].dat"
                                     << "x]" << true;
    // On reading, the key would end at this '=', so such a key cannot be kept.
    QTest::newRow("equals in key") << "a=b.dat"
                                   << "x" << false;
    // Leading blanks are allowed because reading keeps them as part of the key.
    QTest::newRow("leading blanks") << "  a.dat"
                                    << "x" << true;
    QTest::newRow("empty key") << ""
                               << "x" << false;
    // A line break in the key or a carriage return in the value would split the written line in
    // two.
    QTest::newRow("line break in key") << "a\nb"
                                       << "x" << false;
    QTest::newRow("carriage return in value") << "a"
                                              << "x\ry" << false;
    // Each line would begin, after any blanks, with '[' and also contain ']', so it could be read
    // back as a section header rather than an entry.
    QTest::newRow("would read as section") << "[Imported].dat"
                                           << "x" << false;
    QTest::newRow("would read as section with blanks") << " [x"
                                                       << "]" << false;
}

void TestProfileText::canWrite_refusesLinesThatWouldReadOtherwise()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, writable);
    QCOMPARE(ProfileText::canWrite(key, value), writable);
}

void TestProfileText::bytes_untouchedTextRoundTrips_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\r\n\r\n");
    // A lone carriage return is neither lost nor turned into another line ending.
    QTest::newRow("lone carriage return") << QByteArray("a\rb\n");
    QTest::newRow("no final break") << QByteArray("[Imported]\na=1");
    // A one-mebibyte value checks that long lines survive unchanged.
    QTest::newRow("megabyte line")
        << (QByteArray("[Imported]\nbig=") + QByteArray(1 << 20, 'x') + "\nz=1\n");
}

void TestProfileText::bytes_untouchedTextRoundTrips()
{
    QFETCH(QByteArray, text);
    ProfileText profile(text);
    QCOMPARE(profile.bytes(), text);
    profile.setValue(imported, QStringLiteral("new"), QStringLiteral("v"));
    profile.remove(imported, QStringLiteral("new"));
    // Adding and removing an entry keeps every byte that was there; at most a line break and the
    // section header it needed are added at the end.
    const QByteArray after = profile.bytes();
    QVERIFY(after.startsWith(text));
    QVERIFY(!after.contains("new="));
    // sizeof also counts the literal's closing NUL, so the bound is one byte looser than the
    // header and two line breaks.
    QVERIFY(after.size() - text.size() <= qsizetype(sizeof("\r\n[Imported]\r\n")));
}

QTEST_GUILESS_MAIN(TestProfileText)
#include "tst_profiletext.moc"
