#pragma once

#include <QFile>
#include <QString>
#include <cstdio>
#include <ftw.h>

// Removes everything below `root` (not `root` itself), whatever the names: a temporary folder of
// Qt's cannot remove files whose names are not UTF-8.
inline void removeEverythingBelow(const QString& root)
{
    ::nftw(
        QFile::encodeName(root).constData(),
        [](const char* path, const struct stat*, int, struct FTW* at) {
            if (at->level > 0)
                ::remove(path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}
