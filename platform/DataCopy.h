#pragma once

#include <QtGlobal>
#include <functional>

namespace orva {

// Watches a long copy: told how many bytes each step moved, and asked before each step whether
// the copy is to stop. Either may be left empty.
struct CopyMonitor {
    std::function<void(qint64 bytes)> moved;
    std::function<bool()> stopRequested;

    bool stopNow() const { return stopRequested && stopRequested(); }
    void report(qint64 bytes) const
    {
        if (moved)
            moved(bytes);
    }
};

// The most one step of a copy moves: small enough that a stop request is taken within a small
// part of a second, large enough that the steps cost nothing measurable.
inline constexpr qint64 copyStepBytes = qint64(16) << 20;

// Moves the bytes from the current position of `inFd` to the current position of `outFd`, in
// the kernel where it can (copy_file_range), else through a large buffer, until the source's end
// or until `limit` bytes are moved (a negative limit: no limit). The source's size is never
// trusted: a file whose size reads as 0 but which has contents (as in /proc) is copied whole.
// Returns 0, ECANCELED when the monitor asked to stop, or the errno value of the call that
// failed; `copied` tells how far it got.
int copyData(int inFd, int outFd, qint64 limit, qint64& copied, const CopyMonitor& monitor = {});

// Writes all of `data` at the current position of `fd`. Returns 0 or an errno value.
int writeAll(int fd, const char* data, qint64 size);

// For tests only: the most one step moves (0 restores copyStepBytes), so that small files take
// several steps.
void setCopyStepForTests(qint64 bytes);

} // namespace orva
