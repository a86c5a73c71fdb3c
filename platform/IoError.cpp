#include "platform/IoError.h"

#include "platform/FileSystem.h"

#include <cerrno>

namespace orva {

IoError::IoError(int code, const QString& message)
    : Error(message)
    , m_code(code)
{
}

IoError IoError::fromCode(int code)
{
    return IoError(code, ioErrorMessage(code));
}

IoError IoError::fromErrno(int err, const QString& path)
{
    const int code = windowsCodeForErrno(err, path);
    if (code != 0)
        return fromCode(code);
    // A system error without a row of its own keeps its number, even where that number
    // happens to equal one of the table's codes (EIO is 5, yet it is no access denial).
    return IoError(err, QStringLiteral("I/O error %1").arg(err));
}

QString ioErrorMessage(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Invalid filename");
    case 4:
        return QStringLiteral("Too many open files");
    case 5:
        return QStringLiteral("File access denied");
    case 100:
        return QStringLiteral("Read beyond end of file");
    case 101:
        return QStringLiteral("Disk full");
    case 106:
        return QStringLiteral("Invalid numeric input");
    default:
        return QStringLiteral("I/O error %1").arg(code);
    }
}

int windowsCodeForErrno(int err, const QString& path)
{
    switch (err) {
    case ENOENT:
        return isExistingFolder(parentFolder(path)) ? 2 : 3;
    case ENOTDIR:
    case ENAMETOOLONG:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return 5;
    case EBUSY:
    case ETXTBSY:
        return 32;
    case ENOSPC:
    case EDQUOT:
        return 112;
    case EEXIST:
        return 183;
    default:
        return 0;
    }
}

} // namespace orva
