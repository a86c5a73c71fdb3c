#pragma once

#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

// Every file-system call of the program goes through these wrappers, so that a test can make
// any one of them fail with a chosen error and check that nothing is lost when it does.
namespace orva::sys {

// Called with the call's name before each wrapped call; a non-zero result is the errno value
// that the call then fails with, without being made. An open that asks for an unnamed file
// (O_TMPFILE) is named "open_tmpfile", so that a test can refuse it as a file system without
// unnamed files does.
using FaultHook = std::function<int(const char* call)>;

// Installs a hook (an empty one removes it). For tests only.
void setFaultHook(FaultHook hook);

int open(const char* path, int flags, mode_t mode = 0);
int openat(int folderFd, const char* path, int flags, mode_t mode = 0);
int close(int fd);
ssize_t read(int fd, void* buffer, size_t count);
ssize_t write(int fd, const void* buffer, size_t count);
ssize_t copyFileRange(int inFd, int outFd, size_t count);
off_t lseek(int fd, off_t offset, int whence);
int fstat(int fd, struct stat* st);
int stat(const char* path, struct stat* st);
int lstat(const char* path, struct stat* st);
int fstatat(int folderFd, const char* path, struct stat* st, int flags);
int mkdir(const char* path, mode_t mode);
int unlink(const char* path);
int unlinkat(int folderFd, const char* path, int flags);
int rename(const char* from, const char* to);
int renameNoReplace(const char* from, const char* to);
int link(const char* from, const char* to);
int linkat(int fromFolderFd, const char* from, int toFolderFd, const char* to, int flags);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t owner, gid_t group);
int futimens(int fd, const struct timespec times[2]);
int fsync(int fd);
int ftruncate(int fd, off_t length);
DIR* opendir(const char* path);
// The next entry, or nullptr at the end and on failure; errno is 0 at the end.
struct dirent* readdir(DIR* dir);
int closedir(DIR* dir);
int flock(int fd, int operation);
int access(const char* path, int mode);
// The canonical path, in `resolved` of PATH_MAX bytes; nullptr on failure.
char* realpath(const char* path, char* resolved);

} // namespace orva::sys
