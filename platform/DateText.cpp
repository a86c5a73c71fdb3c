/*
 * Formats file times from the locale's short date and long time formats. Each format is first
 * adjusted (a two-letter year widened, zone letters dropped) and then taken apart once into
 * literal and letter fields. The constructor looks up names, am/pm texts and the zero digit. text
 * converts epoch seconds with the C library's local time and writes the date fields, then the time
 * fields unless the time is midnight.
 */
#include "platform/DateText.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <ctime>

namespace orva {

namespace {

// Applies `edit` to each run of one unquoted format letter, keeping quoted text as it is.
template <typename Edit> QString editFormatRuns(const QString& format, QChar letter, Edit edit)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        if (quoted || c != letter) {
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end) == letter)
            ++end;
        // Only unquoted runs reach edit, together with their length; quoted text and other letters
        // are copied unchanged.
        result += edit(end - i);
        i = end;
    }
    return result;
}

// The short date with the year in full, so that a date of any century reads unambiguously.
QString fullYearShortDate(const QLocale& locale)
{
    return editFormatRuns(locale.dateFormat(QLocale::ShortFormat), u'y', [](qsizetype run) {
        // A short format such as dd/MM/yy becomes dd/MM/yyyy; runs of any other length stay as
        // they are.
        return run == 2 ? QStringLiteral("yyyy") : QString(run, u'y');
    });
}

// The long time format without its zone name (and any brackets or blanks that held it).
QString timeWithoutZone(const QLocale& locale)
{
    QString format = editFormatRuns(locale.timeFormat(QLocale::LongFormat), u't',
                                    [](qsizetype) { return QString(); });
    // A zone held in brackets, as in HH:mm:ss (t), leaves () behind once t is gone; trimming then
    // drops the blank left at the end.
    format.remove(QStringLiteral("()"));
    return format.trimmed();
}

bool isFormatLetter(QChar c)
{
    // p and P count as letters here, but parse writes them as literal text unless they follow A or
    // a.
    return QStringView(u"dMyhHmszAaPp").contains(c);
}

} // namespace

// The field lists are built from m_dateFormat and m_timeFormat, which works because those members
// are declared, and so initialised, first. m_zeroDigit is the first code point of the locale's
// zero, or U'0' when that is empty.
DateTextFormat::DateTextFormat(const QLocale& locale)
    : m_locale(locale)
    , m_dateFormat(fullYearShortDate(locale))
    , m_timeFormat(timeWithoutZone(locale))
    , m_dateFields(parse(m_dateFormat))
    , m_timeFields(parse(m_timeFormat))
    , m_zeroDigit(locale.zeroDigit().toUcs4().value(0, U'0'))
{
    // Index 0 of each name table stays empty, so a month number or Qt's day of the week (Monday is
    // 1) indexes it directly.
    for (int month = 1; month <= 12; ++month) {
        m_monthNames[0][month] = locale.monthName(month, QLocale::LongFormat);
        m_monthNames[1][month] = locale.monthName(month, QLocale::ShortFormat);
    }
    for (int day = 1; day <= 7; ++day) {
        m_dayNames[0][day] = locale.dayName(day, QLocale::LongFormat);
        m_dayNames[1][day] = locale.dayName(day, QLocale::ShortFormat);
    }
    m_amPm[0][0] = locale.amText().toUpper();
    m_amPm[0][1] = locale.pmText().toUpper();
    m_amPm[1][0] = locale.amText().toLower();
    m_amPm[1][1] = locale.pmText().toLower();
    // When the time format has an am/pm field, h fields show hours 1 to 12.
    m_twelveHour = std::any_of(m_timeFields.begin(), m_timeFields.end(), [](const Field& field) {
        return field.letter == u'A' || field.letter == u'a';
    });
}

std::vector<DateTextFormat::Field> DateTextFormat::parse(const QString& format)
{
    std::vector<Field> fields;
    auto literal = [&fields](const QString& text) {
        if (text.isEmpty())
            return;
        // Adjacent literals merge into one field, so write appends a single text for them.
        if (!fields.empty() && fields.back().letter == 0)
            fields.back().text += text;
        else
            fields.push_back(Field{0, 0, text});
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const qsizetype close = format.indexOf(u'\'', i + 1);
            if (close == i + 1) { // '' stands for one quotation mark
                literal(QStringLiteral("'"));
                i += 2;
                continue;
            }
            // An unclosed quotation takes the rest of the format as literal text.
            const qsizetype end = close < 0 ? format.size() : close;
            literal(format.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (!isFormatLetter(c) || c == u'p' || c == u'P') {
            literal(QString(c));
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < format.size() && format.at(end) == c)
            ++end;
        Field field{c.unicode(), int(end - i), QString()};
        // "AP" and "ap" are one field, as are "A" and "a".
        if ((c == u'A' || c == u'a') && end < format.size() &&
            format.at(end) == (c == u'A' ? u'P' : u'p'))
            ++end;
        fields.push_back(field);
        i = end;
    }
    return fields;
}

void DateTextFormat::appendNumber(QString& out, int value, int minimumDigits) const
{
    if (value < 0) {
        out += m_locale.negativeSign();
        value = -value;
    }
    char digits[16];
    int count = 0;
    // Digits are collected lowest first, and the do-while writes a single 0 for zero. With value 7
    // and two digits, the buffer holds 7 then 0, which is written back as 07; each digit is placed
    // by its offset from the locale's zero digit.
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count < minimumDigits)
        digits[count++] = '0';
    while (count > 0) {
        const char digit = digits[--count];
        if (m_zeroDigit == U'0')
            out += QLatin1Char(digit);
        else
            out += QChar::fromUcs4(m_zeroDigit + char32_t(digit - '0'));
    }
}

void DateTextFormat::write(QString& out, const std::vector<Field>& fields, const QDate& date,
                           const QTime& time) const
{
    const bool pm = time.hour() >= 12;
    for (const Field& field : fields) {
        switch (field.letter) {
        case 0:
            out += field.text;
            break;
        case u'd':
            // Width 3 picks the short name (index 1), and width 4 or more picks the long one.
            if (field.width >= 3)
                out += m_dayNames[field.width == 3][date.dayOfWeek()];
            else
                appendNumber(out, date.day(), field.width);
            break;
        case u'M':
            if (field.width >= 3)
                out += m_monthNames[field.width == 3][date.month()];
            else
                appendNumber(out, date.month(), field.width);
            break;
        case u'y':
            // Any width other than 2 writes at least four digits, so the year 987 shows as 0987.
            if (field.width == 2)
                appendNumber(out, date.year() % 100, 2);
            else
                appendNumber(out, date.year(), 4);
            break;
        case u'h': {
            // Maps hour 0 to 12 and hour 13 to 1: (0 + 11) % 12 + 1 = 12 and (13 + 11) % 12 + 1 =
            // 1.
            const int hour = m_twelveHour ? (time.hour() + 11) % 12 + 1 : time.hour();
            appendNumber(out, hour, std::min(field.width, 2));
            break;
        }
        case u'H':
            appendNumber(out, time.hour(), std::min(field.width, 2));
            break;
        case u'm':
            appendNumber(out, time.minute(), std::min(field.width, 2));
            break;
        case u's':
            appendNumber(out, time.second(), std::min(field.width, 2));
            break;
        case u'z':
            // Milliseconds are always written as zero, since text works in whole seconds.
            appendNumber(out, 0, field.width >= 3 ? 3 : 1);
            break;
        case u'A':
            out += m_amPm[0][pm];
            break;
        case u'a':
            out += m_amPm[1][pm];
            break;
        default:
            break;
        }
    }
}

QString DateTextFormat::text(qint64 lastWriteTime) const
{
    const auto seconds = static_cast<time_t>(lastWriteTime);
    struct tm local {};
    if (!::localtime_r(&seconds, &local))
        return QString();
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second 60 is first capped to 59; clearing the low bit then gives 37 → 36 and 60 → 58.
    const QTime time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59) & ~1);
    QString text;
    text.reserve(32);
    write(text, m_dateFields, date, time);
    // Midnight after rounding, whether 00:00:00 or 00:00:01, writes the date alone.
    if (time != QTime(0, 0)) {
        text += u' ';
        write(text, m_timeFields, date, time);
    }
    return text;
}

QString sizeText(qint64 size)
{
    return QString::number(size);
}

} // namespace orva
