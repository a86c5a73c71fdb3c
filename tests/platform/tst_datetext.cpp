/*
 * Checks DateTextFormat, which writes seconds since the epoch as local date and time text in a
 * locale's short formats, and sizeText for sizes. The local zone is forced to Europe/Berlin before
 * any test. Fixed rows show that seconds are cut to an even value and that midnight shows the date
 * alone. A sweep compares every result with QLocale's own formatting of the same local time.
 */
#include "platform/DateText.h"

#include <QTest>
#include <QTimeZone>
#include <ctime>

using namespace orva;

namespace {

// Seconds since the epoch of a wall-clock time in the given zone.
qint64 at(const char* zone, int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(zone)).toSecsSinceEpoch();
}

} // namespace

class TestDateText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void text_formatsLocalTime_data();
    void text_formatsLocalTime();
    void text_writesWhatTheLocaleWould_data();
    void text_writesWhatTheLocaleWould();
    void sizeText_isPlainDigits();
};

void TestDateText::initTestCase()
{
    // TZ is set and tzset called so that both the C library and Qt local time use Berlin rules.
    // This makes every expected text independent of the machine's zone.
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
}

void TestDateText::text_formatsLocalTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("text");
    const char* berlin = "Europe/Berlin";
    QTest::newRow("midnight shows date alone")
        << "en_US" << at(berlin, 2024, 3, 5, 0, 0, 0) << "3/5/2024";
    // The second is cut to an even value first, so 00:00:01 becomes midnight, and midnight shows
    // the date alone.
    QTest::newRow("one second past midnight is cut to it")
        << "en_US" << at(berlin, 2024, 3, 5, 0, 0, 1) << "3/5/2024";
    QTest::newRow("two seconds past midnight")
        << "en_US" << at(berlin, 2024, 3, 5, 0, 0, 2) << "3/5/2024 12:00:02 AM";
    // 14:03:07 is cut to 14:03:06, while the even 14:03:08 in the C row stays as it is.
    QTest::newRow("odd seconds cut to even")
        << "en_US" << at(berlin, 2024, 3, 5, 14, 3, 7) << "3/5/2024 2:03:06 PM";
    QTest::newRow("german 24 hours")
        << "de_DE" << at(berlin, 2024, 3, 5, 14, 3, 7) << "05.03.2024 14:03:06";
    QTest::newRow("C locale") << "C" << at(berlin, 2024, 3, 5, 14, 3, 8) << "5 Mar 2024 14:03:08";
    // These instants are given in UTC. 10:00 UTC on 1 July is 12:00 in Berlin (UTC+2), and on 1
    // January it is 11:00 (UTC+1). So the offset comes from the rules of that date.
    QTest::newRow("summer time by the rules of that day")
        << "de_DE" << at("UTC", 2024, 7, 1, 10, 0, 0) << "01.07.2024 12:00:00";
    QTest::newRow("winter time by the rules of that day")
        << "de_DE" << at("UTC", 2024, 1, 1, 10, 0, 0) << "01.01.2024 11:00:00";
    QTest::newRow("before 1980") << "de_DE" << at(berlin, 1975, 6, 1, 8, 30, 0)
                                 << "01.06.1975 08:30:00";
    QTest::newRow("after 2107") << "de_DE" << at(berlin, 2200, 6, 1, 8, 30, 0)
                                << "01.06.2200 08:30:00";
}

void TestDateText::text_formatsLocalTime()
{
    QFETCH(QString, locale);
    QFETCH(qint64, time);
    QFETCH(QString, text);
    QCOMPARE(DateTextFormat(QLocale(locale)).text(time), text);
}

void TestDateText::text_writesWhatTheLocaleWould_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"C", "en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "ko_KR", "zh_CN",
                               "ar_EG", "fa_IR", "hi_IN", "ru_RU", "fi_FI", "pt_BR", "he_IL"})
        QTest::newRow(locale) << locale;
}

// The texts are written without QLocale's own formatting, for speed; they must read the same.
void TestDateText::text_writesWhatTheLocaleWould()
{
    QFETCH(QString, locale);
    const QLocale qlocale(locale);
    const DateTextFormat format(qlocale);
    // A 't' in a QLocale time format writes a zone name, which this text never carries. The format
    // must not contain one.
    QVERIFY(!format.timeFormat().contains(u't'));
    // The start is an even second and the step of 26222 seconds is even. So every sampled time is
    // already even, the cut changes nothing, and QLocale's output can be compared directly. The
    // sweep spans the end of 1999 and the daylight saving changes of 2000.
    for (qint64 time = at("UTC", 1999, 12, 31, 23, 59, 58); time < at("UTC", 2001, 1, 2, 0, 0, 0);
         time += 7 * 3600 + 17 * 60 + 2) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(time, Qt::LocalTime);
        // The expected text applies the same rule: the date alone at midnight, otherwise date, a
        // space, then time.
        const QString expected = local.time() == QTime(0, 0)
                                     ? qlocale.toString(local.date(), format.dateFormat())
                                     : qlocale.toString(local.date(), format.dateFormat()) + u' ' +
                                           qlocale.toString(local.time(), format.timeFormat());
        QCOMPARE(format.text(time), expected);
    }
}

void TestDateText::sizeText_isPlainDigits()
{
    QCOMPARE(sizeText(0), QStringLiteral("0"));
    QCOMPARE(sizeText(872), QStringLiteral("872"));
    QCOMPARE(sizeText(1234567), QStringLiteral("1234567"));
    // 5 << 30 is 5368709120. The text has no grouping separators and no unit scaling.
    QCOMPARE(sizeText(qint64(5) << 30), QStringLiteral("5368709120"));
}

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
