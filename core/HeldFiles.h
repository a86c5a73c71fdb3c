#pragma once

#include <QString>
#include <optional>

namespace orva {

// A name the user typed for a file in the Import or Export folder must be a plain file name that
// the folder's listing would show: not empty, no "/", not starting with "." (so neither "." nor
// ".." nor a hidden file), no control character, and short enough for the file system.
bool isPlainFileName(const QString& name);

// Looks for the name under which a file (any entry but a folder) called `name` is held in
// `folder`: `name` itself when it exists, else one that differs from it only in letter case.
// Within the workspace such names name the same file. Returns 0, `held` then telling the name or
// that none is held, or the errno value of a search that failed: a search that fails part way
// must never pass for one that found nothing, or a held file would be taken for a free name.
int findHeldName(const QString& folder, const QString& name, std::optional<QString>& held);

// The same, raising IoError when the search fails.
std::optional<QString> heldName(const QString& folder, const QString& name);

// The name with only the letters a to z made upper case, every other character unchanged.
QString asciiUpper(const QString& name);

} // namespace orva
