#include "core/Combine.h"

#include "core/HeldFiles.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "core/WorkspaceLock.h"
#include "platform/DataCopy.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "platform/SysCalls.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace orva {

namespace {

// The bytes of the whole records in `size` bytes.
qint64 wholeRecordBytes(qint64 size)
{
    return size - size % recordSize;
}

// One input, open for reading, closed when it goes out of scope.
class Input {
public:
    explicit Input(const QString& path)
        : m_path(path)
        , m_fd(sys::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (m_fd < 0)
            throw IoError::fromErrno(errno, path);
    }
    ~Input()
    {
        if (m_fd >= 0)
            sys::close(m_fd);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    int fd() const { return m_fd; }

    // How much of it to copy: the size of its whole records, or, when its size reads as 0 (as
    // in /proc), everything up to its end (-1). A fifo or device is refused, never waited on.
    qint64 copyLimit() const
    {
        struct stat st {};
        if (sys::fstat(m_fd, &st) != 0)
            throw IoError::fromErrno(errno, m_path);
        if (!S_ISREG(st.st_mode))
            throw IoError::fromErrno(ENOENT, m_path); // no ordinary file: a missing input
        return st.st_size == 0 ? -1 : wholeRecordBytes(st.st_size);
    }

private:
    QString m_path;
    int m_fd;
};

// The path of the input `name`: the ordinary file held in the Import folder under that name, in
// any letter case. A name that leads out of the folder or names no ordinary file there fails as
// a missing input does.
QString inputPath(const Workspace& workspace, const QString& name)
{
    if (name.contains(u'/') || !isOrdinaryFileName(name))
        throw IoError::fromCode(2);
    std::optional<QString> held;
    if (const int err = findHeldName(workspace.importDir(), name, held))
        throw IoError::fromErrno(err, workspace.importDir());
    if (!held)
        throw IoError::fromCode(2);
    return workspace.importPath(*held);
}

// Appends the whole records of one input to `out`, which stands at `written` bytes. A fragment
// that belongs to no record (of an input that shrank meanwhile, or whose size reads as 0) is cut
// off again.
void appendRecords(const QString& inputPath, int out, qint64& written, const QString& resultPath,
                   ProgressCounter& progress)
{
    const Input input(inputPath);
    qint64 copied = 0;
    const int err = copyData(input.fd(), out, input.copyLimit(), copied, progress.copyMonitor());
    if (err == ECANCELED)
        throw Cancelled();
    if (err != 0)
        throw IoError::fromErrno(err, err == ENOSPC || err == EDQUOT || err == EFBIG ? resultPath
                                                                                     : inputPath);
    if (copied % recordSize != 0) {
        progress.add(-(copied % recordSize));
        copied -= copied % recordSize;
        if (sys::ftruncate(out, written + copied) != 0 ||
            sys::lseek(out, written + copied, SEEK_SET) < 0)
            throw IoError::fromErrno(errno, resultPath);
    }
    written += copied;
}

} // namespace

Combine::Combine(const Workspace& workspace, const QString& resultFolder, const QString& resultName)
    : m_workspace(workspace)
    , m_resultFolder(resultFolder)
    , m_resultName(resultName)
{
}

QString Combine::targetPath() const
{
    return m_resultFolder + u'/' + m_resultName;
}

bool Combine::resultExists() const
{
    return heldName(m_resultFolder, m_resultName).has_value();
}

void Combine::run(const QStringList& inputNames, bool replace,
                  const std::function<void()>& inputDone, const WorkMonitor& monitor) const
{
    // Only a folder named by a full path is written to: a result path that names no folder
    // (after a failed start-up) must never send the result anywhere else.
    if (!m_resultFolder.startsWith(u'/'))
        throw IoError::fromCode(3);
    struct stat folder {};
    if (sys::stat(nativePath(m_resultFolder).constData(), &folder) != 0 && errno != ENOENT &&
        errno != ENOTDIR)
        throw IoError::fromErrno(errno, m_resultFolder); // a folder that cannot be looked at
    if (!S_ISDIR(folder.st_mode))
        throw IoError::fromCode(3);
    if (m_resultName.isEmpty())
        throw IoError::fromErrno(EISDIR, targetPath());
    if (!isPlainFileName(m_resultName))
        throw UserError(messages::notAPlainFileName(m_resultName));

    const std::optional<QString> heldBefore = heldName(m_resultFolder, m_resultName);
    if (isExistingFolder(m_resultFolder + u'/' + heldBefore.value_or(m_resultName)))
        throw IoError::fromErrno(EISDIR, targetPath());
    QStringList inputs;
    for (const QString& name : inputNames)
        inputs += inputPath(m_workspace, name);

    removeTempLeftovers(m_resultFolder);
    TempFile result;
    if (const int err = result.create(m_resultFolder, newFileMode()))
        throw IoError::fromErrno(err, targetPath());
    qint64 total = 0;
    for (const QString& input : inputs)
        total += wholeRecordBytes(claimedFileSize(input));
    ProgressCounter progress(monitor, total);
    qint64 written = 0;
    for (const QString& input : inputs) {
        appendRecords(input, result.fd(), written, targetPath(), progress);
        if (inputDone)
            inputDone();
    }
    progress.checkCancelled();

    // The result is put in place under the workspace lock, against what is held then.
    const WorkspaceLock lock(m_workspace.storePath());
    const std::optional<QString> held = heldName(m_resultFolder, m_resultName);
    const QString target = m_resultFolder + u'/' + held.value_or(m_resultName);
    if (isExistingFolder(target))
        throw IoError::fromErrno(EISDIR, target);
    struct stat st {};
    if (held && replace && sys::stat(nativePath(target).constData(), &st) == 0 &&
        (st.st_mode & S_IWUSR) == 0)
        throw IoError::fromErrno(EACCES, target); // a read-only result is not replaced
    if (const int err = result.commit(target, replace && held.has_value()))
        throw IoError::fromErrno(err, target);
}

} // namespace orva
