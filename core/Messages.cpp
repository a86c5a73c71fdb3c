#include "core/Messages.h"

namespace orva::messages {

QString unableToWrite(const QString& storePath)
{
    return QStringLiteral("Unable to write to %1").arg(storePath);
}

QString storeBusy(const QString& storePath)
{
    return QStringLiteral(
               "Unable to write to %1: another program is writing to it. Please try again")
        .arg(storePath);
}

QString nameNotStorable(const QString& storePath, const QString& name)
{
    return QStringLiteral("Unable to write to %1: the name \"%2\" cannot be kept in it")
        .arg(storePath, name);
}

} // namespace orva::messages
