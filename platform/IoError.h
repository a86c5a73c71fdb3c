#pragma once

#include "platform/Error.h"

#include <QString>

namespace orva {

// The input/output error of the file layer: a Windows-style error code and its message.
class IoError : public Error {
public:
    // An error with one of the program's own codes; the message comes from the code table.
    static IoError fromCode(int code);

    // An error raised by a failed system call on `path`; `err` is the call's errno value.
    static IoError fromErrno(int err, const QString& path);

    int code() const { return m_code; }

private:
    IoError(int code, const QString& message);

    int m_code;
};

// The message table of the input/output error: 2 "File not found", 3 "Invalid filename", ...,
// and "I/O error %d" for every code it does not name.
QString ioErrorMessage(int code);

// The Windows code that stands for a system error on `path`, or 0 when the table has none and the
// error keeps its own number. A missing entry is told apart from a missing folder on its path.
int windowsCodeForErrno(int err, const QString& path);

} // namespace orva
