/*
 * Copies bytes between descriptors in bounded steps. It uses copy_file_range first, then switches
 * to read and writeAll through a 1 MiB buffer, allocated only when first needed, once the kernel
 * copy is unsupported or reports an end. The monitor is asked before each step whether to stop and
 * is told each step's size afterwards; tests can lower the step size.
 */
#include "platform/DataCopy.h"

#include "platform/SysCalls.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>

namespace orva {

namespace {

constexpr qint64 bufferSize = qint64(1) << 20;

std::atomic<qint64> stepOverride{0};

qint64 stepBytes()
{
    const qint64 step = stepOverride.load(std::memory_order_relaxed);
    return step > 0 ? step : copyStepBytes;
}

// These errors mean the kernel copy cannot serve these descriptors, such as EXDEV for files on
// different file systems.
bool kernelCopyUnsupported(int err)
{
    return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF ||
           err == ETXTBSY;
}

} // namespace

int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = sys::write(fd, data, size_t(size));
        if (written < 0)
            return errno;
        // A write that moves nothing would loop forever, so it is reported as a full device.
        if (written == 0)
            return ENOSPC;
        data += written;
        size -= written;
    }
    return 0;
}

int copyData(int inFd, int outFd, qint64 limit, qint64& copied, const CopyMonitor& monitor)
{
    copied = 0;
    const qint64 step = stepBytes();
    bool inKernel = true;
    std::unique_ptr<char[]> buffer;
    for (;;) {
        // With a limit of 40 MiB and 16 MiB steps, the steps ask for 16, 16 and 8 MiB; then wanted
        // is 0 and the copy ends.
        const qint64 wanted = limit < 0 ? step : std::min(step, limit - copied);
        if (wanted <= 0)
            return 0;
        if (monitor.stopNow())
            return ECANCELED;
        ssize_t moved = 0;
        if (inKernel) {
            moved = sys::copyFileRange(inFd, outFd, size_t(wanted));
            // An error counts as missing kernel support only before any byte has moved; after that
            // it fails the copy.
            if (moved < 0 && copied == 0 && kernelCopyUnsupported(errno)) {
                inKernel = false;
                continue;
            }
            if (moved < 0)
                return errno;
            if (moved == 0) {
                // The kernel goes by the size the file claims; a read tells whether the end is
                // really reached.
                inKernel = false;
                continue;
            }
        } else {
            if (!buffer)
                buffer = std::make_unique_for_overwrite<char[]>(size_t(bufferSize));
            // In buffered mode a step moves at most 1 MiB, whatever the step size.
            moved = sys::read(inFd, buffer.get(), size_t(std::min(bufferSize, wanted)));
            if (moved < 0)
                return errno;
            if (moved == 0)
                return 0;
            if (const int err = writeAll(outFd, buffer.get(), moved))
                return err;
        }
        copied += moved;
        monitor.report(moved);
    }
}

void setCopyStepForTests(qint64 bytes)
{
    stepOverride.store(bytes, std::memory_order_relaxed);
}

} // namespace orva
