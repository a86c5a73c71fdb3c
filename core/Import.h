#pragma once

#include "core/LongWork.h"
#include "core/Workspace.h"

#include <QString>

namespace orva {

// Importing a data file: a copy into the Import folder under a chosen name, and its description
// recorded under the same name.
class Import {
public:
    explicit Import(const Workspace& workspace);

    // The name proposed for a source path: its file-name part.
    static QString proposedName(const QString& sourcePath);

    enum class Check {
        Ready,      // nothing held under that name
        EmptyName,  // report noSourceFile()
        NotPlain,   // report notAPlainFileName()
        NameIsHeld, // ask importReplaceQuestion() before going on
    };
    // What must happen before importing under `name`. Raises UserError (importFailed()) when the
    // Import folder cannot be searched.
    Check check(const QString& name) const;

    // Copies `source` into the Import folder under `name` (or under the name of the held file it
    // meets in another letter case), with its contents, permission bits and last-write time,
    // replacing a held file; then records `description` under `name`. A failed copy raises
    // UserError and changes nothing; a failed write of the description raises the store's error,
    // the copy being made. The copy tells `monitor` of the bytes written; when the monitor asks
    // to stop, Cancelled is raised and nothing has changed.
    void run(const QString& source, const QString& name, const QString& description,
             const WorkMonitor& monitor = {}) const;

private:
    Workspace m_workspace;
};

} // namespace orva
