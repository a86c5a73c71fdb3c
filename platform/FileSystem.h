#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace orva {

// One ordinary file as a folder search reports it.
struct FileEntry {
    QString name;             // as stored on disk, without folder
    qint64 size = 0;          // bytes
    qint64 lastWriteTime = 0; // seconds since the epoch, UTC
};

QByteArray nativePath(const QString& path);

// The folder part of a path, without its trailing separators ("" for a bare name).
QString parentFolder(const QString& path);

bool isExistingFolder(const QString& path);

// Creates this one folder, not a chain of them, with the permission bits `mode` less the umask;
// raises IoError when that fails.
void createFolder(const QString& path, unsigned mode = 0777);

// True for an existing entry that is not a folder (a link counts as the entry it points to; a
// link to nowhere counts as a file, since it stands in the way of a new file of its name).
bool fileExists(const QString& path);

// An ordinary file is a regular file, or a link to one, whose name does not start with ".".
// Folders, fifos, sockets, devices and links to nowhere never are.
bool isOrdinaryFileName(const QString& name);

// Every ordinary file of a folder, in no particular order. A missing or unreadable folder gives
// an empty list; a search that fails part way gives what it found so far.
std::vector<FileEntry> listOrdinaryFiles(const QString& folder);

// The ordinary file `name` in `folder`, looked up by the same rule as the listing.
std::optional<FileEntry> findOrdinaryFile(const QString& folder, const QString& name);

// The contents of a regular file, read whole. A missing file is told apart from one that cannot
// be read or is no regular file (a fifo is never waited on).
struct FileContents {
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    QByteArray bytes;
    unsigned mode = 0; // permission bits, when read
    uid_t owner = 0;   // owner and group, when read
    gid_t group = 0;
    int error = 0; // errno value, when unreadable
};
FileContents readWholeFile(const QString& path);

// Renames a file without ever replacing an existing one. Returns 0 or an errno value.
int renameNoReplace(const QString& from, const QString& to);

// Removes a file (never a folder). Returns 0 or an errno value.
int removeFile(const QString& path);

// The size the regular file at `path` claims, for counting a copy's progress; 0 for anything
// else and when it cannot be looked at (the copy then reports why).
qint64 claimedFileSize(const QString& path);

// The permission bits that a newly created file gets (0666 less the process's umask).
unsigned newFileMode();

// Makes a write past the process's file-size limit (ulimit -f) fail with EFBIG, which the
// operation then reports, instead of ending the program without a word. Called once at start.
void failWritesPastSizeLimit();

} // namespace orva
