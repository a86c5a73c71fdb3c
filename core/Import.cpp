#include "core/Import.h"

#include "core/DescriptionStore.h"
#include "core/HeldFiles.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "core/WorkspaceLock.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/PathRules.h"

#include <cerrno>

namespace orva {

Import::Import(const Workspace& workspace)
    : m_workspace(workspace)
{
}

QString Import::proposedName(const QString& sourcePath)
{
    return fileNamePart(sourcePath);
}

Import::Check Import::check(const QString& name) const
{
    if (name.isEmpty())
        return Check::EmptyName;
    if (!isPlainFileName(name))
        return Check::NotPlain;
    std::optional<QString> held;
    if (const int err = findHeldName(m_workspace.importDir(), name, held))
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    return held ? Check::NameIsHeld : Check::Ready;
}

void Import::run(const QString& source, const QString& name, const QString& description,
                 const WorkMonitor& monitor, bool replaceHeld) const
{
    if (name.isEmpty())
        throw UserError(messages::noSourceFile());
    if (!isPlainFileName(name))
        throw UserError(messages::notAPlainFileName(name));
    if (const StoreNameProblem problem = storeNameProblem(name); problem != StoreNameProblem::None)
        throw UserError(messages::nameNotKept(name, problem));
    std::optional<QString> held;
    if (const int err = findHeldName(m_workspace.importDir(), name, held))
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    if (held && !replaceHeld)
        throw NameHeldError(messages::importReplaceQuestion(name));
    ProgressCounter progress(monitor, claimedFileSize(source));
    PreparedCopy copy;
    const int err = prepareCopy(source, m_workspace.importPath(held.value_or(name)),
                                {held.has_value(), true}, progress.copyMonitor(), copy);
    if (err == ECANCELED)
        throw Cancelled();
    if (err != 0)
        throw UserError(messages::importFailed(messages::systemErrorText(err)));
    progress.checkCancelled();

    // The name is looked up again, and the copy put in place, under the workspace lock: another
    // program may have taken the name while the data was copied.
    const WorkspaceLock lock(m_workspace.storePath());
    if (const int lookupErr = findHeldName(m_workspace.importDir(), name, held))
        throw UserError(messages::importFailed(messages::systemErrorText(lookupErr)));
    if (held && !replaceHeld)
        throw NameHeldError(messages::importReplaceQuestion(name));
    copy.target = m_workspace.importPath(held.value_or(name));
    copy.replace = held.has_value();
    // The copy takes its name once the new store is on disk, and before the store takes its
    // place: the description never comes ahead of its file, and making the store durable does
    // not wait for the copy's data to reach the disk.
    DescriptionStore(m_workspace.storePath()).write(name, description, [&] {
        const int commitErr = copy.commit();
        if (commitErr == EEXIST && !replaceHeld)
            throw NameHeldError(messages::importReplaceQuestion(name));
        if (commitErr != 0)
            throw UserError(messages::importFailed(messages::systemErrorText(commitErr)));
    });
}

} // namespace orva
