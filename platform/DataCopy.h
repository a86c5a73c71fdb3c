#pragma once

#include <QtGlobal>

namespace orva {

// Moves `length` bytes from the current position of `inFd` to the current position of `outFd`,
// in the kernel where it can (copy_file_range), else through a large buffer. Returns 0 or the
// errno value of the call that failed; `copied` tells how far it got. A source that ends early
// ends the copy without an error, with `copied` short of `length`.
int copyData(int inFd, int outFd, qint64 length, qint64& copied);

// Writes all of `data` at the current position of `fd`. Returns 0 or an errno value.
int writeAll(int fd, const char* data, qint64 size);

} // namespace orva
