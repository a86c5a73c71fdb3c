/*
 * Finds the name under which a file is held in a folder when letter case is ignored, checks typed
 * names, and upper-cases ASCII letters. heldName wraps findHeldName, raising IoError where
 * findHeldName returns an errno value. findHeldName tries the exact name first and reads the
 * folder only when that misses.
 */
#include "core/HeldFiles.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "platform/SysCalls.h"

#include <cerrno>
#include <dirent.h>

namespace orva {

namespace {

// The limit counts bytes of the encoded name, not characters, so a name with many multi-byte
// characters can fail below 255 characters.
constexpr qsizetype longestNameBytes = 255;

QString joined(const QString& folder, const QString& name)
{
    // A folder given with a trailing "/" gets no second separator.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/'))
        return false;
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return encodeFileName(name).size() <= longestNameBytes;
}

int findHeldName(const QString& folder, const QString& name, std::optional<QString>& held)
{
    held.reset();
    if (name.isEmpty())
        return 0;
    if (fileExists(joined(folder, name))) {
        held = name;
        return 0;
    }
    DIR* dir = sys::opendir(nativePath(folder).constData());
    if (!dir)
        return errno;
    int err = 0;
    for (;;) {
        const dirent* entry = sys::readdir(dir);
        // A null entry ends the scan; errno is kept as the search's result.
        if (!entry) {
            err = errno;
            break;
        }
        const QString candidate = decodeFileName(entry->d_name);
        // An entry that the search shows counts unless it is known to be a folder: one that
        // cannot be looked at is taken for held rather than free.
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 &&
            !isExistingFolder(joined(folder, candidate))) {
            held = candidate;
            break;
        }
    }
    sys::closedir(dir);
    // A match wins over any error seen while scanning.
    return held ? 0 : err;
}

std::optional<QString> heldName(const QString& folder, const QString& name)
{
    std::optional<QString> held;
    if (const int err = findHeldName(folder, name, held))
        throw IoError::fromErrno(err, folder);
    return held;
}

QString asciiUpper(const QString& name)
{
    QString upper = name;
    for (QChar& c : upper) {
        // Only a to z change; "é" or "ß" stays as it is.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

} // namespace orva
