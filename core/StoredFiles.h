#pragma once

#include "core/Workspace.h"

#include <QString>

namespace orva {

// The files held in one of the workspace's two folders, and the commands on them. Every command
// acts on an ordinary file of that folder, named as its row shows it.
class StoredFiles {
public:
    enum class Folder { Imported, Combined };

    StoredFiles(const Workspace& workspace, Folder folder);

    QString folderPath() const;
    QString path(const QString& name) const { return folderPath() + name; }

    // True when `name` is an ordinary file of the folder, as its listing would show it.
    bool holds(const QString& name) const;

    // Deletes the file. An imported file's description stays in the store. Raises UserError
    // with deleteFailed() when the file cannot be deleted.
    void remove(const QString& name) const;

    // Renames the file, never onto another held file (in any letter case); an imported file's
    // description moves with it, as the store holds it (`description`, the row's, is recorded
    // only when the store has no entry for the old name). Returns false when the new name is the
    // old one exactly (nothing to do). Raises UserError for a new name that is no plain file name
    // and for a rename that fails (renameFailed()), the file then keeping its name; raises the
    // store's error when the description cannot be moved, the file being renamed.
    bool rename(const QString& oldName, const QString& newName, const QString& description) const;

    // Records a new description for an imported file; raises the store's error when that fails.
    void describe(const QString& name, const QString& description) const;

private:
    Workspace m_workspace;
    Folder m_folder;
};

} // namespace orva
