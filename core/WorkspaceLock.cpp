#include "core/WorkspaceLock.h"

#include "core/Messages.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/SysCalls.h"

#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {

namespace {

// How many times this thread holds the lock of each store.
thread_local QHash<QString, int> heldByThisThread;

QString lockPathOf(const QString& storePath)
{
    const QFileInfo info(storePath);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

// Opens the lock file, making it when missing. Reading is all a lock needs, so a lock file made
// by another user opens as long as it may be read; a new one may be read by everyone who may
// read the store, and belongs to the store's owner and group where that can be given.
int openLockFile(const QString& storePath)
{
    const QByteArray lockPath = nativePath(lockPathOf(storePath));
    struct stat store {};
    const bool storeFound = sys::stat(nativePath(storePath).constData(), &store) == 0;
    const mode_t mode = storeFound ? ((store.st_mode & 0666) | S_IRUSR) : newFileMode();
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = sys::open(lockPath.constData(),
                           O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            if (storeFound && (store.st_uid != ::geteuid() || store.st_gid != ::getegid()))
                sys::fchown(fd, store.st_uid, store.st_gid); // where permitted
            sys::fchmod(fd, mode);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = sys::open(lockPath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
    }
    return -1;
}

} // namespace

WorkspaceLock::WorkspaceLock(const QString& storePath, std::chrono::milliseconds timeout)
    : m_storePath(storePath)
{
    int& depth = heldByThisThread[m_storePath];
    if (depth > 0) {
        ++depth;
        return;
    }
    m_fd = openLockFile(storePath);
    if (m_fd < 0) {
        heldByThisThread.remove(m_storePath);
        throw Error(messages::unableToWrite(storePath));
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (sys::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if ((err != EWOULDBLOCK && err != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            sys::close(m_fd);
            heldByThisThread.remove(m_storePath);
            throw Error(err == EWOULDBLOCK || err == EINTR ? messages::storeBusy(storePath)
                                                           : messages::unableToWrite(storePath));
        }
        QThread::msleep(10);
    }
    heldByThisThread[m_storePath] = 1;
}

WorkspaceLock::~WorkspaceLock()
{
    int& depth = heldByThisThread[m_storePath];
    if (--depth <= 0)
        heldByThisThread.remove(m_storePath);
    if (m_fd >= 0)
        sys::close(m_fd);
}

} // namespace orva
