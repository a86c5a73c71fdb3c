#include "platform/FileCopy.h"

#include "platform/DataCopy.h"
#include "platform/FileSystem.h"
#include "platform/SysCalls.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace orva {

namespace {

// An open source file, closed when it goes out of scope.
class OpenSource {
public:
    explicit OpenSource(const QString& path)
        : m_fd(sys::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~OpenSource()
    {
        if (m_fd >= 0)
            sys::close(m_fd);
    }
    OpenSource(const OpenSource&) = delete;
    OpenSource& operator=(const OpenSource&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A file that stands in the way of a replacing copy and must not be replaced.
int replaceRefusal(const QString& target)
{
    struct stat st {};
    if (sys::stat(nativePath(target).constData(), &st) != 0)
        return 0; // gone meanwhile: nothing to refuse
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if ((st.st_mode & S_IWUSR) == 0)
        return EACCES;
    return 0;
}

} // namespace

int copyFile(const QString& source, const QString& target, CopyOptions options)
{
    const OpenSource in(source);
    if (in.fd() < 0)
        return errno;
    struct stat st {};
    if (sys::fstat(in.fd(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    if (options.replace) {
        if (const int refusal = replaceRefusal(target))
            return refusal;
    }

    const QString folder = parentFolder(target);
    removeTempLeftovers(folder);
    TempFile temp;
    if (const int err = temp.create(folder, 0600))
        return err;
    qint64 copied = 0;
    if (const int err = copyData(in.fd(), temp.fd(), st.st_size, copied))
        return err;
    if (copied != st.st_size)
        return EIO;
    if (options.carryAttributes) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
        if (sys::futimens(temp.fd(), times) != 0)
            return errno;
    }
    const unsigned mode = options.carryAttributes ? st.st_mode & 07777 : newFileMode();
    if (sys::fchmod(temp.fd(), mode) != 0)
        return errno;
    return temp.commit(target, options.replace);
}

} // namespace orva
