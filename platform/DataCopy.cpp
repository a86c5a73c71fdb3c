#include "platform/DataCopy.h"

#include "platform/SysCalls.h"

#include <algorithm>
#include <cerrno>
#include <memory>

namespace orva {

namespace {

constexpr qint64 kernelChunk = qint64(1) << 30;
constexpr qint64 bufferSize = qint64(1) << 20;

bool kernelCopyUnsupported(int err)
{
    return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF ||
           err == ETXTBSY;
}

int bufferedCopy(int inFd, int outFd, qint64 length, qint64& copied)
{
    const auto buffer = std::make_unique<char[]>(size_t(bufferSize));
    while (copied < length) {
        const ssize_t got =
            sys::read(inFd, buffer.get(), size_t(std::min(bufferSize, length - copied)));
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int err = writeAll(outFd, buffer.get(), got))
            return err;
        copied += got;
    }
    return 0;
}

} // namespace

int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = sys::write(fd, data, size_t(size));
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        data += written;
        size -= written;
    }
    return 0;
}

int copyData(int inFd, int outFd, qint64 length, qint64& copied)
{
    copied = 0;
    while (copied < length) {
        const ssize_t moved =
            sys::copyFileRange(inFd, outFd, size_t(std::min(kernelChunk, length - copied)));
        if (moved < 0) {
            if (copied == 0 && kernelCopyUnsupported(errno))
                return bufferedCopy(inFd, outFd, length, copied);
            return errno;
        }
        if (moved == 0)
            return 0;
        copied += moved;
    }
    return 0;
}

} // namespace orva
