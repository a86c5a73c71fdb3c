#pragma once

#include <QString>

namespace orva {

struct CopyOptions {
    // Put the copy in place of an existing file of the target's name (never of a read-only one).
    // Without it an existing file is never touched and the copy fails with EEXIST.
    bool replace = false;
    // Give the copy the source's last-write time and permission bits; else it has the time of
    // its writing and the permission bits of a new file.
    bool carryAttributes = false;
};

// Copies the regular file `source` to `target` through a temporary file in the target's folder
// that takes the target's name only when it is complete. Returns 0 or an errno value; after a
// failure nothing new is left in the target's folder and an existing target is unchanged. A source
// that is no regular file (a fifo, a device) is refused at once with EINVAL, and one that shrinks
// during the copy fails with EIO rather than give a short copy.
int copyFile(const QString& source, const QString& target, CopyOptions options);

} // namespace orva
