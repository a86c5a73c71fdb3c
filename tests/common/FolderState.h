#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <sys/stat.h>

// Everything in a folder and below it, hidden entries included, as a map from relative path to a
// description of the entry: its kind, permission bits, last-write time to the nanosecond and its
// contents (a link's target). Two equal states mean nothing was added, removed or changed, not
// even a hidden temporary file.
inline QMap<QString, QByteArray> folderState(const QString& folder)
{
    QMap<QString, QByteArray> state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        QByteArray entry = QByteArray::number(st.st_mode, 8) + ' ' +
                           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ';
        if (S_ISLNK(st.st_mode)) {
            entry += QFile::encodeName(QFile::symLinkTarget(path));
        } else if (S_ISREG(st.st_mode)) {
            QFile file(path);
            entry += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        }
        state.insert(QDir(folder).relativeFilePath(path), entry);
    }
    return state;
}
