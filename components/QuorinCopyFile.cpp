#include "components/QuorinCopyFile.h"

#include "components/SzddExpansion.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/TempFile.h"

namespace orva {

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
    return copyFile(FSourceFile, FDestinationFile, {/*replace*/ false, FSameAttributes}) == 0;
}

bool TQuorinCopyFile::CopyExpand() const
{
    const CopySource source(FSourceFile);
    TempFile copy;
    if (!source.isOpen() || createTempFor(FDestinationFile, newFileMode(), copy) != 0)
        return false;
    switch (expandSzdd(source.fd(), source.size(), copy.fd())) {
    case ExpandOutcome::Expanded:
        break;
    case ExpandOutcome::NotCompressed:
        if (copyWhole(source, copy.fd()) != 0)
            return false;
        break;
    case ExpandOutcome::Failed:
        return false;
    }
    // Never replaces a file that took the name meanwhile.
    return copy.commit(FDestinationFile, /*replace*/ false) == 0;
}

} // namespace orva
