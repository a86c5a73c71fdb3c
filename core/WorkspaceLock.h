#pragma once

#include <QString>
#include <chrono>

namespace orva {

// The lock of one workspace, shared by every program that works on it: an operation holds it
// while it checks the workspace and commits its change (puts a file in place, renames or deletes
// one, rewrites the description store), so that programs racing on one workspace each see the
// others' outcome whole. It is an advisory lock on a hidden file beside the description store,
// which anyone who may write the store may open. A thread that holds the lock may take it again:
// the inner lock then does nothing, so that an operation under the lock can write the store.
class WorkspaceLock {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{5000};

    // Waits up to `timeout` for the lock of the workspace whose store is `storePath`. Raises
    // Error with storeBusy() when another program holds it that long, and with unableToWrite()
    // when the lock file cannot be opened.
    explicit WorkspaceLock(const QString& storePath,
                           std::chrono::milliseconds timeout = defaultTimeout);
    ~WorkspaceLock();
    WorkspaceLock(const WorkspaceLock&) = delete;
    WorkspaceLock& operator=(const WorkspaceLock&) = delete;

private:
    QString m_storePath;
    int m_fd = -1; // -1 for an inner lock
};

} // namespace orva
