/*
 * Writes a new file next to its destination and then gives it its final name. The file is
 * preferably unnamed (O_TMPFILE), otherwise it gets a random hidden name, and it holds an
 * exclusive flock for as long as it is open. create must come before commit. discard, which the
 * destructor and move assignment also run, closes the descriptor and unlinks any hidden name.
 * removeTempLeftovers deletes files with the prefix whose lock nobody holds.
 */
#include "platform/TempFile.h"

#include "platform/FileSystem.h"
#include "platform/SysCalls.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {

namespace {

QString freshTempPath(const QString& folder)
{
    // A 64-bit number written in base 36 adds at most 13 characters after the prefix.
    const quint64 random = QRandomGenerator::global()->generate64();
    const QString name = QString::fromUtf16(tempFilePrefix) + QString::number(random, 36);
    // Avoids a doubled separator when the folder already ends in "/".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Tries a few fresh names, as another writer may have taken the one drawn.
template <typename MakeAt> int atFreshName(const QString& folder, QString& chosen, MakeAt makeAt)
{
    // Only EEXIST, a name clash, leads to another draw. After 16 clashes in a row, EEXIST is
    // returned.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = freshTempPath(folder);
        const int err = makeAt(path);
        if (err == 0) {
            chosen = path;
            return 0;
        }
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}

} // namespace

TempFile::~TempFile()
{
    discard();
}

TempFile::TempFile(TempFile&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_namedPath(std::move(other.m_namedPath))
    , m_fd(other.m_fd)
{
    // The source no longer owns the descriptor, so its own discard does nothing.
    other.m_fd = -1;
}

TempFile& TempFile::operator=(TempFile&& other) noexcept
{
    if (this != &other) {
        // Releases this object's current file first, removing it if it was never committed.
        discard();
        m_folder = std::move(other.m_folder);
        m_namedPath = std::move(other.m_namedPath);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

int TempFile::create(const QString& folder, unsigned mode)
{
    discard();
    m_folder = folder;
    // The file is created with 0600 and gets `mode` later through fchmod, which the umask does not
    // reduce.
    m_fd = sys::open(nativePath(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        // These three errors are taken as a refusal of unnamed files and lead to a named file
        // instead; any other error, such as EACCES, is returned at once.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
        const int err = atFreshName(folder, m_namedPath, [this](const QString& path) {
            m_fd = sys::open(nativePath(path).constData(),
                             O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (m_fd < 0)
                return errno;
            // Until it is locked, another program's cleanup may take the file for a leftover and
            // remove it; one that has lost its name is given up for another name.
            struct stat st {};
            if (sys::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && sys::fstat(m_fd, &st) == 0 &&
                st.st_nlink == 0) {
                sys::close(m_fd);
                m_fd = -1;
                return EEXIST;
            }
            return 0;
        });
        if (err != 0)
            return err;
    } else {
        // An unnamed file also takes the lock, because a replacing commit gives it a hidden name
        // for a moment, and during that moment removeTempLeftovers must leave it alone.
        sys::flock(m_fd, LOCK_EX | LOCK_NB);
    }
    // On failure the file is discarded, so a caller never holds a file with the wrong permission
    // bits.
    if (sys::fchmod(m_fd, mode) != 0) {
        const int err = errno;
        discard();
        return err;
    }
    return 0;
}

int TempFile::linkUnnamed(const QString& targetPath)
{
    // The /proc/self/fd entry names the open descriptor. With AT_SYMLINK_FOLLOW, linkat links the
    // file it points to, which is how an unnamed file gets a name. The call fails with EEXIST when
    // targetPath exists.
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(m_fd);
    if (sys::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, nativePath(targetPath).constData(),
                    AT_SYMLINK_FOLLOW) != 0)
        return errno;
    return 0;
}

int TempFile::commit(const QString& finalPath, bool replace)
{
    if (m_fd < 0)
        return EBADF;
    if (m_namedPath.isEmpty() && !replace) {
        // Linking the unnamed file under its final name fails if that name is taken.
        const int err = linkUnnamed(finalPath);
        // Only a success closes the descriptor; after a failure the file stays open and
        // uncommitted.
        if (err == 0) {
            sys::close(m_fd);
            m_fd = -1;
        }
        return err;
    }
    if (m_namedPath.isEmpty()) {
        // To replace, give it a hidden name first; rename() then swaps it in at once.
        const int err = atFreshName(m_folder, m_namedPath,
                                    [this](const QString& path) { return linkUnnamed(path); });
        if (err != 0)
            return err;
    }
    const QByteArray from = nativePath(m_namedPath);
    const QByteArray to = nativePath(finalPath);
    // rename replaces an existing final file in one step. Without `replace`, orva::renameNoReplace
    // moves the hidden name only when the final name is free.
    if (replace ? sys::rename(from.constData(), to.constData()) != 0
                : renameNoReplace(m_namedPath, finalPath) != 0)
        return errno;
    // The hidden name no longer exists after the rename, so it is cleared to keep m_namedPath
    // empty whenever the file has no hidden name.
    m_namedPath.clear();
    sys::close(m_fd);
    m_fd = -1;
    return 0;
}

void TempFile::discard()
{
    if (m_fd < 0)
        return;
    // An unnamed file needs no unlink, because closing its last descriptor frees it.
    if (!m_namedPath.isEmpty())
        sys::unlink(nativePath(m_namedPath).constData());
    sys::close(m_fd);
    m_fd = -1;
    m_namedPath.clear();
}

void removeTempLeftovers(const QString& folder)
{
    DIR* dir = sys::opendir(nativePath(folder).constData());
    if (!dir)
        return;
    // The folder's descriptor lets openat and unlinkat act on the entry names read from this same
    // listing.
    const int folderFd = ::dirfd(dir);
    const QByteArray prefix = QString::fromUtf16(tempFilePrefix).toUtf8();
    while (const dirent* entry = sys::readdir(dir)) {
        // Only names that start with the temporary prefix are considered; every other entry is
        // skipped.
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const int fd =
            sys::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A writer holds its lock until it commits or ends; only an unheld file is a leftover.
        if (sys::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            sys::flock(fd, LOCK_EX | LOCK_NB) == 0)
            sys::unlinkat(folderFd, entry->d_name, 0);
        // Closing also releases the lock that was taken on a removed file.
        sys::close(fd);
    }
    sys::closedir(dir);
}

} // namespace orva
