/*
 * Thin wrappers over POSIX file calls. Each one first asks a process-wide fault hook whether to
 * fail with a chosen errno instead of making the call. The hook lives in a function-local static,
 * so setFaultHook and every wrapper share one instance. open, openat, read, write, copyFileRange,
 * fsync and ftruncate are retried after EINTR; the other wrappers pass every failure back as it
 * came.
 */
#include "platform/SysCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orva::sys {

namespace {

// A function-local static exists before any wrapper first uses it, whatever order the program's
// static objects are initialised in.
FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

// True when the hook asks this call to fail; errno is then set to its choice.
bool injected(const char* call)
{
    const FaultHook& hook = faultHook();
    // An empty std::function means no hook is installed, and then every call goes straight to the
    // system.
    if (!hook)
        return false;
    const int err = hook(call);
    if (err == 0)
        return false;
    // The chosen error goes into errno, so callers read it exactly as they would after a real
    // failure.
    errno = err;
    return true;
}

// Retries a call that a signal interrupted before it did anything.
template <typename Call> auto retrying(Call call)
{
    // Loops only while the call returns a negative value with errno EINTR; a success or any other
    // error ends the loop. The result type follows the call, so int and ssize_t calls both fit.
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

} // namespace

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

int open(const char* path, int flags, mode_t mode)
{
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared; a plain O_DIRECTORY
    // open is not taken for an unnamed file.
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    return injected(unnamed ? "open_tmpfile" : "open")
               ? -1
               : retrying([&] { return ::open(path, flags, mode); });
}

int openat(int folderFd, const char* path, int flags, mode_t mode)
{
    return injected("openat") ? -1
                              : retrying([&] { return ::openat(folderFd, path, flags, mode); });
}

int close(int fd)
{
    if (injected("close")) {
        ::close(fd); // the descriptor is gone either way, as after a real failed close
        return -1;
    }
    return ::close(fd);
}

ssize_t read(int fd, void* buffer, size_t count)
{
    return injected("read") ? -1 : retrying([&] { return ::read(fd, buffer, count); });
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    return injected("write") ? -1 : retrying([&] { return ::write(fd, buffer, count); });
}

ssize_t copyFileRange(int inFd, int outFd, size_t count)
{
    return injected("copy_file_range") ? -1 : retrying([&] {
        // Null offsets make the kernel use and advance each descriptor's own file position.
        return ::copy_file_range(inFd, nullptr, outFd, nullptr, count, 0);
    });
}

off_t lseek(int fd, off_t offset, int whence)
{
    return injected("lseek") ? -1 : ::lseek(fd, offset, whence);
}

int fstat(int fd, struct stat* st)
{
    return injected("fstat") ? -1 : ::fstat(fd, st);
}

int stat(const char* path, struct stat* st)
{
    return injected("stat") ? -1 : ::stat(path, st);
}

int lstat(const char* path, struct stat* st)
{
    return injected("lstat") ? -1 : ::lstat(path, st);
}

int fstatat(int folderFd, const char* path, struct stat* st, int flags)
{
    return injected("fstatat") ? -1 : ::fstatat(folderFd, path, st, flags);
}

int mkdir(const char* path, mode_t mode)
{
    return injected("mkdir") ? -1 : ::mkdir(path, mode);
}

int unlink(const char* path)
{
    return injected("unlink") ? -1 : ::unlink(path);
}

int unlinkat(int folderFd, const char* path, int flags)
{
    return injected("unlinkat") ? -1 : ::unlinkat(folderFd, path, flags);
}

int rename(const char* from, const char* to)
{
    return injected("rename") ? -1 : ::rename(from, to);
}

int renameNoReplace(const char* from, const char* to)
{
    // RENAME_NOREPLACE makes the kernel fail with EEXIST when `to` exists, in the same step as the
    // rename. Both paths are resolved from the current folder.
    return injected("renameat2") ? -1 : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int link(const char* from, const char* to)
{
    return injected("link") ? -1 : ::link(from, to);
}

int linkat(int fromFolderFd, const char* from, int toFolderFd, const char* to, int flags)
{
    return injected("linkat") ? -1 : ::linkat(fromFolderFd, from, toFolderFd, to, flags);
}

int fchmod(int fd, mode_t mode)
{
    return injected("fchmod") ? -1 : ::fchmod(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group)
{
    return injected("fchown") ? -1 : ::fchown(fd, owner, group);
}

int futimens(int fd, const struct timespec times[2])
{
    return injected("futimens") ? -1 : ::futimens(fd, times);
}

int fsync(int fd)
{
    return injected("fsync") ? -1 : retrying([&] { return ::fsync(fd); });
}

int ftruncate(int fd, off_t length)
{
    return injected("ftruncate") ? -1 : retrying([&] { return ::ftruncate(fd, length); });
}

DIR* opendir(const char* path)
{
    return injected("opendir") ? nullptr : ::opendir(path);
}

struct dirent* readdir(DIR* dir)
{
    if (injected("readdir"))
        return nullptr;
    // readdir sets errno only on failure, so clearing it first is what lets a caller tell the end
    // (errno 0) from an error.
    errno = 0;
    return ::readdir(dir);
}

int closedir(DIR* dir)
{
    if (injected("closedir")) {
        ::closedir(dir); // the stream is gone either way
        return -1;
    }
    return ::closedir(dir);
}

int flock(int fd, int operation)
{
    return injected("flock") ? -1 : ::flock(fd, operation);
}

int access(const char* path, int mode)
{
    return injected("access") ? -1 : ::access(path, mode);
}

char* realpath(const char* path, char* resolved)
{
    return injected("realpath") ? nullptr : ::realpath(path, resolved);
}

} // namespace orva::sys
