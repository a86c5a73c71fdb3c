/*
 * Copies a regular file by writing it in full to a temporary file in the target's folder, then
 * giving that file the target's name. prepareCopy opens the source and refuses replacements that
 * are not allowed. It then creates the temporary file, copies the data and, if asked, carries the
 * attributes. copyFile adds a last stop check and the commit.
 */
#include "platform/FileCopy.h"

#include "platform/DataCopy.h"
#include "platform/FileSystem.h"
#include "platform/SysCalls.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <fcntl.h>

namespace orva {

namespace {

// A file that stands in the way of a replacing copy and must not be replaced.
int replaceRefusal(const QString& target)
{
    struct stat st {};
    // stat follows symbolic links, so a link is judged by what it points to.
    if (sys::stat(nativePath(target).constData(), &st) != 0)
        return 0; // gone meanwhile: nothing to refuse
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    // Only the owner's write bit is tested, so a file without it counts as read-only.
    if ((st.st_mode & S_IWUSR) == 0)
        return EACCES;
    return 0;
}

// The last-write time, then the permission bits (set-user-ID and set-group-ID left out: the copy
// belongs to whoever makes it).
void carryAttributes(int fd, const struct stat& source)
{
    // UTIME_OMIT keeps the access time as it is; the results of both calls are ignored.
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    sys::futimens(fd, times);
    sys::fchmod(fd, source.st_mode & 0777);
}

} // namespace

// O_NOCTTY keeps a terminal device from becoming the controlling terminal while it is opened; the
// fstat check below then refuses it.
CopySource::CopySource(const QString& path)
    : m_fd(sys::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    const bool statted = sys::fstat(m_fd, &m_status) == 0;
    if (!statted || !S_ISREG(m_status.st_mode)) {
        // A file that is not regular is closed again, so isOpen is false and error is EINVAL.
        m_error = statted ? EINVAL : errno;
        sys::close(m_fd);
        m_fd = -1;
    }
}

CopySource::~CopySource()
{
    if (m_fd >= 0)
        sys::close(m_fd);
}

int createTempFor(const QString& target, unsigned mode, TempFile& temp)
{
    const QString given = parentFolder(target);
    // A target without a slash lies in the current folder.
    const QString folder = given.isEmpty() ? QStringLiteral(".") : given;
    removeTempLeftovers(folder);
    return temp.create(folder, mode);
}

int copyWhole(const CopySource& source, int outFd, const CopyMonitor& monitor)
{
    qint64 copied = 0;
    if (const int err = copyData(source.fd(), outFd, -1, copied, monitor))
        return err;
    // Bytes beyond the size at opening are accepted; fewer bytes mean the source shrank.
    return copied >= source.size() ? 0 : EIO;
}

int prepareCopy(const QString& source, const QString& target, CopyOptions options,
                const CopyMonitor& monitor, PreparedCopy& prepared)
{
    const CopySource in(source);
    if (!in.isOpen())
        return in.error();
    if (options.replace) {
        // This runs before the temporary file exists, so a refusal leaves nothing behind.
        if (const int refusal = replaceRefusal(target))
            return refusal;
    }
    prepared.target = target;
    prepared.replace = options.replace;
    if (const int err = createTempFor(target, newFileMode(), prepared.temp))
        return err;
    if (const int err = copyWhole(in, prepared.temp.fd(), monitor))
        return err;
    if (options.carryAttributes)
        carryAttributes(prepared.temp.fd(), in.status());
    return 0;
}

int copyFile(const QString& source, const QString& target, CopyOptions options,
             const CopyMonitor& monitor)
{
    PreparedCopy prepared;
    if (const int err = prepareCopy(source, target, options, monitor, prepared))
        return err;
    if (monitor.stopNow())
        return ECANCELED;
    return prepared.commit();
}

} // namespace orva
