#pragma once

#include <QLocale>
#include <QString>
#include <vector>

class QDate;
class QTime;

namespace orva {

// The date text of a file row: the last-write time in local time (by the zone rules in force at
// that moment), seconds cut to even, written as the user's short date and, unless the time is
// exactly midnight, a blank and the time with seconds, without a zone name. Any year is shown in
// full.
class DateTextFormat {
public:
    explicit DateTextFormat(const QLocale& locale = QLocale::system());

    // `lastWriteTime` in seconds since the epoch, UTC.
    QString text(qint64 lastWriteTime) const;

    // The locale's formats as used here (in QLocale's format language).
    QString dateFormat() const { return m_dateFormat; }
    QString timeFormat() const { return m_timeFormat; }

private:
    // A format, taken apart once so that each text is written without parsing it again.
    struct Field {
        char16_t letter = 0; // 0 for literal text
        int width = 0;       // how many times the letter stands
        QString text;        // literal text
    };
    static std::vector<Field> parse(const QString& format);
    void appendNumber(QString& out, int value, int minimumDigits) const;
    void write(QString& out, const std::vector<Field>& fields, const QDate& date,
               const QTime& time) const;

    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    std::vector<Field> m_dateFields;
    std::vector<Field> m_timeFields;
    bool m_twelveHour = false;
    char32_t m_zeroDigit = U'0';
    // The locale's names, looked up once: [format][number], LongFormat and ShortFormat.
    QString m_monthNames[2][13];
    QString m_dayNames[2][8];
    QString m_amPm[2][2]; // [lower case][pm]
};

// The size text of a file row: the size in bytes as decimal digits, without separators or unit.
QString sizeText(qint64 size);

} // namespace orva
