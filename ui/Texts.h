#pragma once

#include <QString>
#include <QStringList>

// The window's own texts: captions of the forms and the words of its help window. The messages
// of the file operations live with the operations.
namespace orva::texts {

QString mainWindowCaption();
// What the result path shows when the start-up could not make the workspace folders: a text
// that names no folder.
QString noResultFolder();

QString helpWindowTitle();
QString helpContentsButton();
QString helpBackButton();
QString helpFileMissing(const QString& helpFile);
QString helpTopicMissing(const QString& helpFile, int context);

// The report after several files were dropped: which were imported, which not.
QString droppedFilesImported(const QStringList& imported, const QStringList& notImported);

QString browseHint();
QString selectHint();
QString deselectHint();

} // namespace orva::texts
