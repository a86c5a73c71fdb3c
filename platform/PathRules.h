#pragma once

#include <QString>

namespace orva {

// The program's folder: the path cut after its last separator, that separator dropped unless
// it follows a drive colon or another separator ("C:\Tools\prog.exe" -> "C:\Tools",
// "C:\prog.exe" -> "C:\", "/usr/bin/orva" -> "/usr/bin", "/orva" -> "/").
QString programFolder(const QString& programPath);

// What follows the path's last separator; the whole text when it has none, the empty text when
// it ends in one.
QString fileNamePart(const QString& path);

// A POSIX path (starting with "/") separates with "/" only, so that a ":" or "\" inside a
// folder name stays part of it; any other text is read Windows-style, where "\", ":" and "/"
// all separate.
bool isPathSeparator(QChar c, const QString& path);

} // namespace orva
