/*
 * Splits a program path into its folder and its file name. Both functions scan backwards for the
 * last separator, and isPathSeparator decides what counts as one by whether the whole path starts
 * with "/".
 */
#include "platform/PathRules.h"

namespace orva {

bool isPathSeparator(QChar c, const QString& path)
{
    if (path.startsWith(u'/'))
        return c == u'/';
    return c == u'\\' || c == u':' || c == u'/';
}

namespace {

qsizetype lastSeparator(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isPathSeparator(path.at(i), path))
            return i;
    }
    return -1;
}

} // namespace

QString programFolder(const QString& programPath)
{
    QString folder = programPath.left(lastSeparator(programPath) + 1);
    // A folder that ends in ":" is kept whole ("C:prog.exe" gives "C:"). "/" alone has size 1 and
    // also stays. A doubled separator keeps its last one.
    if (folder.size() > 1 && folder.back() != u':' && isPathSeparator(folder.back(), folder)) {
        const QChar before = folder.at(folder.size() - 2);
        if (!isPathSeparator(before, folder))
            folder.chop(1);
    }
    return folder;
}

QString fileNamePart(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

} // namespace orva
