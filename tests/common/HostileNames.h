#pragma once

#include "common/RemoveTree.h"
#include "platform/FileNames.h"

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

// Names that have fooled file managers: two that once showed as the same text (a byte that is not
// UTF-8, and the replacement character written in UTF-8), characters that the description store
// gives a meaning, blanks at the ends, and one name in several letter cases.
inline QString nameOfBytes(const char* bytes)
{
    return orva::decodeFileName(QByteArray(bytes));
}

// Makes the file `name` (its text form, any bytes) in `folder` with `contents`; true when made.
inline bool createNamedFile(const QString& folder, const QString& name, const QByteArray& contents)
{
    const QByteArray path = orva::encodeFileName(folder + u'/' + name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, contents.constData(), size_t(contents.size())) == ssize_t(contents.size());
    return ::close(fd) == 0 && written;
}

// The contents of the file `name` (its text form) in `folder`; empty when it cannot be read.
inline QByteArray namedFileContents(const QString& folder, const QString& name)
{
    const QByteArray path = orva::encodeFileName(folder + u'/' + name);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray bytes;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}
