#pragma once

#include <QString>

// Every text the program shows the user about its operations, in one place.
namespace orva::messages {

// Description store
QString unableToWrite(const QString& storePath);
QString storeBusy(const QString& storePath);
QString nameNotStorable(const QString& storePath, const QString& name);

} // namespace orva::messages
