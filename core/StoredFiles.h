#pragma once

#include "core/Workspace.h"

#include <QString>
#include <optional>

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

    // The name of the ordinary file of the folder that `name` names: `name` itself when it is
    // one, else the one that differs from it only in letter case; nothing when there is none or
    // `name` is no plain file name of the folder. Raises IoError when the folder cannot be
    // searched: a failed search never passes for "no such file".
    std::optional<QString> heldName(const QString& name) const;

    // Deletes the file (named in any letter case). An imported file's description stays in the
    // store. Raises UserError with deleteFailed() when the file cannot be deleted.
    void remove(const QString& name) const;

    // Renames the file (named in any letter case), never onto another held file (in any letter
    // case); an imported file's description moves with it, as the store holds it (`description`,
    // the row's, is recorded only when the store has no entry for the old name, and an empty one
    // never replaces an entry of the new name). Returns false when the new name is the old one
    // exactly (nothing to do). Raises UserError, changing nothing, for a new name that is no
    // plain file name or that the store cannot keep, and for a rename that fails
    // (renameFailed()). When the description cannot be moved the file is put back under its old
    // name and the store's error raised.
    bool rename(const QString& oldName, const QString& newName, const QString& description) const;

    // Records a new description for an imported file (named in any letter case). Raises
    // UserError, writing nothing, when no such file is held or the store cannot keep its name,
    // IoError when the Import folder cannot be searched, and the store's error when the write
    // fails.
    void describe(const QString& name, const QString& description) const;

private:
    // heldName(), a failed search giving nothing (for commands that report their own failure).
    std::optional<QString> heldNameOrNothing(const QString& name) const;

    Workspace m_workspace;
    Folder m_folder;
};

} // namespace orva
