#pragma once

#include <QtGlobal>

namespace orva {

enum class ExpandOutcome {
    Expanded,      // the whole expanded data was written
    NotCompressed, // the source is not in the SZDD format; nothing was written
    Failed,        // a read or write failed, or the source is damaged or truncated
};

// Expands the SZDD-compressed file (the format of MS-DOS COMPRESS.EXE) open at `inFd`, of
// `inSize` bytes and read from its start, into `outFd` at its current position. The expanded
// length must come out exactly as the header gives it, so a truncated or damaged source fails
// instead of giving a short or overlong result; more than that length is never written. After
// NotCompressed, `inFd` is back at its start.
ExpandOutcome expandSzdd(int inFd, qint64 inSize, int outFd);

} // namespace orva
