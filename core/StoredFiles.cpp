/*
 * Carries out delete, rename and describe on one of the workspace's two folders, each under a
 * WorkspaceLock on the store path so file and description changes are made together. Names are
 * resolved through heldName(), which maps a name in any letter case to the one on disk; remove and
 * rename turn a failed search into their own UserError, while describe lets IoError through. Only
 * commands on the Import folder write to the DescriptionStore.
 */
#include "core/StoredFiles.h"

#include "core/DescriptionStore.h"
#include "core/HeldFiles.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "core/WorkspaceLock.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"

namespace orva {

StoredFiles::StoredFiles(const Workspace& workspace, Folder folder)
    : m_workspace(workspace)
    , m_folder(folder)
{
}

QString StoredFiles::folderPath() const
{
    return m_folder == Folder::Imported ? m_workspace.importDir() : m_workspace.exportDir();
}

bool StoredFiles::holds(const QString& name) const
{
    return findOrdinaryFile(folderPath(), name).has_value();
}

std::optional<QString> StoredFiles::heldName(const QString& name) const
{
    // The exact name is tried first; a name found by the letter-case search is checked again with
    // holds(), so it must be an ordinary file of the folder.
    if (holds(name))
        return name;
    std::optional<QString> held;
    if (const int err = findHeldName(folderPath(), name, held))
        throw IoError::fromErrno(err, folderPath());
    if (!held || !holds(*held))
        return std::nullopt;
    return held;
}

std::optional<QString> StoredFiles::heldNameOrNothing(const QString& name) const
{
    try {
        return heldName(name);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

void StoredFiles::remove(const QString& name) const
{
    const WorkspaceLock lock(m_workspace.storePath());
    const std::optional<QString> held = heldNameOrNothing(name);
    if (!held || removeFile(path(*held)) != 0)
        throw UserError(messages::deleteFailed());
}

bool StoredFiles::rename(const QString& oldName, const QString& newName,
                         const QString& description) const
{
    // Identical names return before locking; a change of letter case alone goes on, since the
    // strings differ.
    if (newName == oldName)
        return false;
    if (!isPlainFileName(newName))
        throw UserError(messages::notAPlainFileName(newName));
    const bool imported = m_folder == Folder::Imported;
    if (const StoreNameProblem problem = storeNameProblem(newName);
        imported && problem != StoreNameProblem::None)
        throw UserError(messages::nameNotKept(newName, problem));
    const WorkspaceLock lock(m_workspace.storePath());
    const std::optional<QString> old = heldNameOrNothing(oldName);
    if (!old)
        throw UserError(messages::renameFailed());
    if (newName == *old)
        return false;
    // Another name in other letter case names another file; the file's own name does not.
    std::optional<QString> held;
    // A held name differing only in case is allowed just when it is the file being renamed, as in
    // a.txt to A.TXT.
    if (findHeldName(folderPath(), newName, held) != 0 || (held && *held != *old))
        throw UserError(messages::renameFailed());
    if (renameNoReplace(path(*old), path(newName)) != 0)
        throw UserError(messages::renameFailed());
    if (!imported)
        return true;
    try {
        DescriptionStore(m_workspace.storePath()).rename(*old, newName, description);
    } catch (const Error&) {
        // The file goes back to its old name before the store's error is rethrown.
        renameNoReplace(path(newName), path(*old));
        throw;
    }
    return true;
}

void StoredFiles::describe(const QString& name, const QString& description) const
{
    const WorkspaceLock lock(m_workspace.storePath());
    const std::optional<QString> held = heldName(name);
    if (!held)
        throw UserError(messages::noSuchFile(name));
    // The held name is checked, not the typed one, since that is the name the store is written
    // under.
    if (const StoreNameProblem problem = storeNameProblem(*held); problem != StoreNameProblem::None)
        throw UserError(messages::nameNotKept(*held, problem));
    DescriptionStore(m_workspace.storePath()).write(*held, description);
}

} // namespace orva
