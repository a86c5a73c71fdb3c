#pragma once

#include <QLocale>
#include <QString>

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

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
};

// The size text of a file row: the size in bytes as decimal digits, without separators or unit.
QString sizeText(qint64 size);

} // namespace orva
