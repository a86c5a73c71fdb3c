#include "core/HeldFiles.h"

#include "platform/FileSystem.h"
#include "platform/SysCalls.h"

#include <QFile>
#include <dirent.h>

namespace orva {

namespace {

constexpr qsizetype longestNameBytes = 255;

QString joined(const QString& folder, const QString& name)
{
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
    return QFile::encodeName(name).size() <= longestNameBytes;
}

std::optional<QString> heldName(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    if (fileExists(joined(folder, name)))
        return name;
    DIR* dir = sys::opendir(nativePath(folder).constData());
    if (!dir)
        return std::nullopt;
    std::optional<QString> found;
    while (const dirent* entry = sys::readdir(dir)) {
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 &&
            fileExists(joined(folder, candidate))) {
            found = candidate;
            break;
        }
    }
    sys::closedir(dir);
    return found;
}

QString asciiUpper(const QString& name)
{
    QString upper = name;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

} // namespace orva
