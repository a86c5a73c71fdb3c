#pragma once

#include "platform/DataCopy.h"
#include "platform/TempFile.h"

#include <QString>
#include <sys/stat.h>

namespace orva {

// A file to copy from, open for reading. Only a regular file is taken, and opening never waits:
// a fifo without a writer or a device is refused (error() is then EINVAL), not read.
class CopySource {
public:
    explicit CopySource(const QString& path);
    ~CopySource();
    CopySource(const CopySource&) = delete;
    CopySource& operator=(const CopySource&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int error() const { return m_error; }
    int fd() const { return m_fd; }
    qint64 size() const { return qint64(m_status.st_size); }
    const struct stat& status() const { return m_status; }

private:
    int m_fd = -1;
    int m_error = 0;
    struct stat m_status {};
};

// Creates the temporary file that becomes a new file at `target`, in the target's folder, after
// removing what interrupted runs left there. Returns 0 or an errno value.
int createTempFor(const QString& target, unsigned mode, TempFile& temp);

// Copies the whole source into `outFd`, up to its end, whatever size it claims. A source that
// ends before the size it had when opened (it shrank meanwhile) fails with EIO rather than give a
// short copy. Returns 0, ECANCELED when the monitor asked to stop, or an errno value.
int copyWhole(const CopySource& source, int outFd, const CopyMonitor& monitor = {});

struct CopyOptions {
    // Put the copy in place of an existing file of the target's name (never of a read-only one).
    // Without it an existing file is never touched and the copy fails with EEXIST.
    bool replace = false;
    // Give the copy the source's last-write time and permission bits (the bits last, so that a
    // read-only copy already holds its contents and time); else it has the time of its writing
    // and the permission bits of a new file. Carrying them is done as well as the file system
    // allows and never fails the copy.
    bool carryAttributes = false;
};

// A copy made in full in the target's folder, not yet under its name.
struct PreparedCopy {
    TempFile temp;
    QString target;
    bool replace = false;
    // Gives the copy its name. Returns 0 or an errno value; after a failure an existing target
    // is unchanged and nothing new is left once the PreparedCopy is gone.
    int commit() { return temp.commit(target, replace); }
};

// Makes the copy of `copyFile` below up to, not including, giving it its name.
int prepareCopy(const QString& source, const QString& target, CopyOptions options,
                const CopyMonitor& monitor, PreparedCopy& prepared);

// Copies the regular file `source` to `target` through a temporary file in the target's folder
// that takes the target's name only when it is complete. Returns 0, ECANCELED when the monitor
// asked to stop (asked once more before the copy takes its name), or an errno value; after a
// failure or a stop nothing new is left in the target's folder and an existing target is
// unchanged.
int copyFile(const QString& source, const QString& target, CopyOptions options,
             const CopyMonitor& monitor = {});

} // namespace orva
