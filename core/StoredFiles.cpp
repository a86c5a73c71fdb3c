#include "core/StoredFiles.h"

#include "core/DescriptionStore.h"
#include "core/HeldFiles.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "platform/FileSystem.h"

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

void StoredFiles::remove(const QString& name) const
{
    if (!holds(name) || removeFile(path(name)) != 0)
        throw UserError(messages::deleteFailed());
}

bool StoredFiles::rename(const QString& oldName, const QString& newName,
                         const QString& description) const
{
    if (newName == oldName)
        return false;
    if (!isPlainFileName(newName))
        throw UserError(messages::notAPlainFileName(newName));
    if (!holds(oldName))
        throw UserError(messages::renameFailed());
    // Another name in other letter case names another file; the file's own name does not.
    std::optional<QString> held;
    if (findHeldName(folderPath(), newName, held) != 0 || (held && *held != oldName))
        throw UserError(messages::renameFailed());
    if (renameNoReplace(path(oldName), path(newName)) != 0)
        throw UserError(messages::renameFailed());
    if (m_folder == Folder::Imported)
        DescriptionStore(m_workspace.storePath()).rename(oldName, newName, description);
    return true;
}

void StoredFiles::describe(const QString& name, const QString& description) const
{
    DescriptionStore(m_workspace.storePath()).write(name, description);
}

} // namespace orva
