/*
 * Builds report strings: an exception message given a closing period, and a display title taken
 * from the program file's name.
 */
#include "platform/ReportText.h"

namespace orva {

QString exceptionReportText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString applicationTitle(const QString& programFileName)
{
    const QString title = programFileName.section(u'.', 0, 0);
    if (title.isEmpty())
        return title;
    return title.left(1) + title.mid(1).toLower();
}

} // namespace orva
