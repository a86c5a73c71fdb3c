#include "platform/DateText.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <ctime>

namespace orva {

namespace {

// Applies `edit` to each run of one unquoted format letter, keeping quoted text as it is.
template <typename Edit> QString editFormatRuns(const QString& format, QChar letter, Edit edit) {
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
        result += edit(end - i);
        i = end;
    }
    return result;
}

// The short date with the year in full, so that a date of any century reads unambiguously.
QString fullYearShortDate(const QLocale& locale) {
    return editFormatRuns(locale.dateFormat(QLocale::ShortFormat), u'y', [](qsizetype run) {
        return run == 2 ? QStringLiteral("yyyy") : QString(run, u'y');
    });
}

// The long time format without its zone name (and any brackets or blanks that held it).
QString timeWithoutZone(const QLocale& locale) {
    QString format = editFormatRuns(locale.timeFormat(QLocale::LongFormat), u't',
                                    [](qsizetype) { return QString(); });
    format.remove(QStringLiteral("()"));
    return format.trimmed();
}

} // namespace

DateTextFormat::DateTextFormat(const QLocale& locale)
    : m_locale(locale)
    , m_dateFormat(fullYearShortDate(locale))
    , m_timeFormat(timeWithoutZone(locale)) {}

QString DateTextFormat::text(qint64 lastWriteTime) const {
    const auto seconds = static_cast<time_t>(lastWriteTime);
    struct tm local {};
    if (!::localtime_r(&seconds, &local))
        return QString();
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const QTime time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59) & ~1);
    QString text = m_locale.toString(date, m_dateFormat);
    if (time != QTime(0, 0))
        text += u' ' + m_locale.toString(time, m_timeFormat);
    return text;
}

QString sizeText(qint64 size) {
    return QString::number(size);
}

} // namespace orva
