/*
 * Wraps system calls for paths given as text, converting each path through encodeFileName before
 * the call. The listing functions keep only regular, non-hidden files, following symbolic links,
 * and report name, size and last-write seconds. readWholeFile reads until the end of the file,
 * whatever size is claimed. renameNoReplace falls back to link and unlink where the no-replace
 * rename is unsupported.
 */
#include "platform/FileSystem.h"

#include "platform/FileNames.h"
#include "platform/IoError.h"
#include "platform/SysCalls.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {

QByteArray nativePath(const QString& path)
{
    return encodeFileName(path);
}

QString parentFolder(const QString& path)
{
    qsizetype end = path.lastIndexOf(u'/');
    if (end < 0)
        return QString();
    while (end > 0 && path.at(end - 1) == u'/')
        --end;
    return end == 0 ? QStringLiteral("/") : path.left(end);
}

bool isExistingFolder(const QString& path)
{
    struct stat st {};
    return sys::stat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

void createFolder(const QString& path, unsigned mode)
{
    if (sys::mkdir(nativePath(path).constData(), mode) != 0)
        throw IoError::fromErrno(errno, path);
}

bool fileExists(const QString& path)
{
    const QByteArray native = nativePath(path);
    struct stat st {};
    if (sys::lstat(native.constData(), &st) != 0)
        return false;
    // A symbolic link whose target cannot be reached still counts as an existing file, while a
    // link to a folder does not.
    if (S_ISLNK(st.st_mode) && sys::stat(native.constData(), &st) != 0)
        return true;
    return !S_ISDIR(st.st_mode);
}

bool isOrdinaryFileName(const QString& name)
{
    // A leading dot excludes hidden names, as well as . and ..
    return !name.isEmpty() && !name.startsWith(u'.');
}

namespace {

std::optional<FileEntry> ordinaryEntry(int folderFd, const char* nativeName)
{
    const QString name = decodeFileName(nativeName);
    if (!isOrdinaryFileName(name))
        return std::nullopt;
    struct stat st {};
    // Flag 0 makes fstatat follow symbolic links, so a link to a regular file is listed with its
    // target's size and time.
    if (sys::fstatat(folderFd, nativeName, &st, 0) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileEntry{name, static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec)};
}

} // namespace

std::vector<FileEntry> listOrdinaryFiles(const QString& folder)
{
    std::vector<FileEntry> files;
    DIR* dir = sys::opendir(nativePath(folder).constData());
    // A folder that cannot be opened lists as empty.
    if (!dir)
        return files;
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = sys::readdir(dir)) {
        // The entry type lets folders and other kinds be skipped without a stat; unknown types and
        // links are checked by ordinaryEntry.
        if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_REG && entry->d_type != DT_LNK)
            continue;
        if (auto file = ordinaryEntry(folderFd, entry->d_name))
            files.push_back(std::move(*file));
    }
    sys::closedir(dir);
    return files;
}

std::optional<FileEntry> findOrdinaryFile(const QString& folder, const QString& name)
{
    // A name with a slash could reach outside the folder, so it never matches.
    if (name.contains(u'/'))
        return std::nullopt;
    const int folderFd =
        sys::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return std::nullopt;
    auto file = ordinaryEntry(folderFd, nativePath(name).constData());
    sys::close(folderFd);
    return file;
}

FileContents readWholeFile(const QString& path)
{
    FileContents contents;
    const int fd = sys::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        contents.state =
            errno == ENOENT ? FileContents::State::Missing : FileContents::State::Unreadable;
        contents.error = errno;
        return contents;
    }
    struct stat st {};
    const bool statted = sys::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        contents.state = FileContents::State::Unreadable;
        contents.error = statted ? EINVAL : errno;
        sys::close(fd);
        return contents;
    }
    contents.mode = st.st_mode & 07777;
    contents.owner = st.st_uid;
    contents.group = st.st_gid;
    // The claimed size only sets the first buffer. A file whose size reads as 0, as in /proc,
    // grows the buffer by 64 KiB on the first turn.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() + 65536); // the file may have grown since
        const ssize_t got = sys::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            contents.state = FileContents::State::Unreadable;
            contents.error = errno;
            sys::close(fd);
            return contents;
        }
        if (got == 0)
            break;
        filled += got;
    }
    sys::close(fd);
    bytes.truncate(filled);
    contents.state = FileContents::State::Read;
    contents.bytes = std::move(bytes);
    return contents;
}

int renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
    if (sys::renameNoReplace(source.constData(), target.constData()) == 0)
        return 0;
    // Any other error is returned as it is.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // File systems without a no-replace rename: a hard link fails when the target exists.
    if (sys::link(source.constData(), target.constData()) != 0)
        return errno;
    if (sys::unlink(source.constData()) != 0) {
        const int err = errno;
        // Removes the new link, so the file is left only under its old name.
        sys::unlink(target.constData());
        return err;
    }
    return 0;
}

int removeFile(const QString& path)
{
    return sys::unlink(nativePath(path).constData()) == 0 ? 0 : errno;
}

qint64 claimedFileSize(const QString& path)
{
    struct stat st {};
    if (sys::stat(nativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return st.st_size;
}

unsigned newFileMode()
{
    static const unsigned mode = [] {
        // The mask can only be read by setting it, so it is set to 0 and restored at once, once
        // per process. With mask 022 the mode is 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666u & ~static_cast<unsigned>(mask);
    }();
    return mode;
}

// With SIGXFSZ ignored, a write past the file size limit fails with EFBIG instead of ending the
// process.
void failWritesPastSizeLimit()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace orva
