#pragma once

#include "core/DescriptionStore.h"

#include <QString>

// Every text the program shows the user about its operations, in one place.
namespace orva::messages {

// The workspace folder, made at start
QString workspaceNotAFolder(const QString& folder);
QString workspaceParentMissing(const QString& folder, const QString& parent);
QString workspaceNotMade(const QString& folder, const QString& reason);
QString noDataFolder();

// Description store
QString unableToWrite(const QString& storePath);
QString storeBusy(const QString& storePath);
QString nameNotKept(const QString& name, StoreNameProblem problem);

// Names typed by the user
QString noSourceFile();
QString notAPlainFileName(const QString& name);

// The system's own words for an error of a file call (EINVAL: a file that is no regular file).
QString systemErrorText(int err);

// Import
QString importReplaceQuestion(const QString& name);
QString importFailed(const QString& reason);

// Combine
QString resultReplaceQuestion();
QString operationComplete();

// Managing stored files
QString copyFailed();
QString deleteQuestion(const QString& name);
QString deleteFailed();
QString renameFailed();
QString noSuchFile(const QString& name);

} // namespace orva::messages
