/*
 * Implements the copy-file component. DoCopy checks the names and whether the source and
 * destination exist, in a fixed order. It then hands off to a byte-for-byte copy or an SZDD
 * expansion, and turns the errno-style result into the Outcome code kept in LastError.
 */
#include "components/QuorinCopyFile.h"

#include "components/SzddExpansion.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/TempFile.h"

#include <cerrno>

namespace orva {

TQuorinCopyFile::TQuorinCopyFile(QObject* owner)
    : QObject(owner)
{
}

bool TQuorinCopyFile::DoCopy()
{
    return DoCopy(CopyMonitor());
}

bool TQuorinCopyFile::DoCopy(const CopyMonitor& monitor)
{
    // The checks run in this order and the first one that fails decides LastError. For example, an
    // empty source name with an existing destination gives SourceNameEmpty, not DestinationExists.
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
    else {
        const int err = FCopyMode == cmAsIs ? CopyAsIs(monitor) : CopyExpand(monitor);
        // ECANCELED from either copy path means the monitor asked to stop; any other nonzero errno
        // becomes CopyFailed.
        FLastError = err == 0 ? Copied : err == ECANCELED ? Stopped : CopyFailed;
    }
    return FLastError == Copied;
}

int TQuorinCopyFile::CopyAsIs(const CopyMonitor& monitor) const
{
    return copyFile(FSourceFile, FDestinationFile, {/*replace*/ false, FSameAttributes}, monitor);
}

int TQuorinCopyFile::CopyExpand(const CopyMonitor& monitor) const
{
    const CopySource source(FSourceFile);
    if (!source.isOpen())
        return source.error();
    TempFile copy;
    if (const int err = createTempFor(FDestinationFile, newFileMode(), copy))
        return err;
    // Both branches write only to the temporary file; the destination name is taken only by the
    // commit below.
    switch (expandSzdd(source.fd(), source.size(), copy.fd())) {
    case ExpandOutcome::Expanded:
        break;
    // A source without the SZDD signature is copied unchanged, and expandSzdd has already rewound
    // it to its start.
    case ExpandOutcome::NotCompressed:
        if (const int err = copyWhole(source, copy.fd(), monitor))
            return err;
        break;
    case ExpandOutcome::Failed:
        return EIO;
    }
    // expandSzdd is not given the monitor, so a stop asked for during expansion is only noticed
    // here, before the commit.
    if (monitor.stopNow())
        return ECANCELED;
    // Never replaces a file that took the name meanwhile.
    return copy.commit(FDestinationFile, /*replace*/ false);
}

} // namespace orva
