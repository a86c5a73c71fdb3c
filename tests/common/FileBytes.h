#pragma once

#include <QByteArray>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

// Files made and read by the bytes of their paths, whatever those bytes are.

// Makes or overwrites the file at `path` with `contents`; true when all of it was written.
inline bool writeFileBytes(const QByteArray& path, const QByteArray& contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, contents.constData(), size_t(contents.size())) == ssize_t(contents.size());
    return ::close(fd) == 0 && written;
}

// The contents of the file at `path`; nothing when it cannot be opened.
inline std::optional<QByteArray> readFileBytes(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}
