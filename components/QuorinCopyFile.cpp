#include "components/QuorinCopyFile.h"

#include "components/SzddExpansion.h"
#include "platform/DataCopy.h"
#include "platform/FileSystem.h"
#include "platform/SysCalls.h"
#include "platform/TempFile.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace orva {

namespace {

// The file to copy, open for reading. Only a regular file is taken, and opening never waits: a
// fifo without a writer or a device is refused, not read.
class OpenSource {
public:
    explicit OpenSource(const QString& path)
    {
        m_fd =
            sys::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd >= 0 && (sys::fstat(m_fd, &m_status) != 0 || !S_ISREG(m_status.st_mode)))
            close();
    }
    ~OpenSource() { close(); }
    OpenSource(const OpenSource&) = delete;
    OpenSource& operator=(const OpenSource&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    qint64 size() const { return qint64(m_status.st_size); }
    const struct stat& status() const { return m_status; }

private:
    void close()
    {
        if (m_fd >= 0)
            sys::close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
    struct stat m_status {};
};

// A new copy in the destination's folder, which only ever appears under its final name whole.
// What an interrupted copy left in that folder goes first.
bool createCopy(const QString& destination, TempFile& copy)
{
    const QString given = parentFolder(destination);
    const QString folder = given.isEmpty() ? QStringLiteral(".") : given;
    removeTempLeftovers(folder);
    return copy.create(folder, newFileMode()) == 0;
}

// Copies all `size` bytes; a source that ends early (it shrank meanwhile) fails the copy.
bool copyWhole(const OpenSource& source, int outFd)
{
    qint64 copied = 0;
    return copyData(source.fd(), outFd, source.size(), copied) == 0 && copied == source.size();
}

// Gives the copy the source's last-write time and permission bits, the bits last so that a
// read-only copy already holds its contents and time. Neither outcome decides the copy's. The
// set-user-ID and set-group-ID bits are left out, as the copy belongs to whoever makes it.
void giveSourceAttributes(int fd, const struct stat& source)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    sys::futimens(fd, times);
    sys::fchmod(fd, source.st_mode & 0777);
}

// Names the finished copy; never replaces a file that took the name meanwhile.
bool commitCopy(TempFile& copy, const QString& destination)
{
    return copy.commit(destination, /*replace*/ false) == 0;
}

} // namespace

TQuorinCopyFile::TQuorinCopyFile(QObject* owner)
    : QObject(owner)
{
}

bool TQuorinCopyFile::DoCopy()
{
    if (FSourceFile.isEmpty())
        FLastError = SourceNameEmpty;
    else if (FDestinationFile.isEmpty())
        FLastError = DestinationNameEmpty;
    else if (FSourceFile == FDestinationFile)
        FLastError = SameNames;
    else if (!fileExists(FSourceFile))
        FLastError = NoSourceFile;
    else if (fileExists(FDestinationFile))
        FLastError = DestinationExists;
    else
        FLastError = (FCopyMode == cmAsIs ? CopyAsIs() : CopyExpand()) ? Copied : CopyFailed;
    return FLastError == Copied;
}

bool TQuorinCopyFile::CopyAsIs() const
{
    const OpenSource source(FSourceFile);
    TempFile copy;
    if (!source.isOpen() || !createCopy(FDestinationFile, copy) || !copyWhole(source, copy.fd()))
        return false;
    if (FSameAttributes)
        giveSourceAttributes(copy.fd(), source.status());
    return commitCopy(copy, FDestinationFile);
}

bool TQuorinCopyFile::CopyExpand() const
{
    const OpenSource source(FSourceFile);
    TempFile copy;
    if (!source.isOpen() || !createCopy(FDestinationFile, copy))
        return false;
    switch (expandSzdd(source.fd(), source.size(), copy.fd())) {
    case ExpandOutcome::Expanded:
        break;
    case ExpandOutcome::NotCompressed:
        if (!copyWhole(source, copy.fd()))
            return false;
        break;
    case ExpandOutcome::Failed:
        return false;
    }
    return commitCopy(copy, FDestinationFile);
}

} // namespace orva
