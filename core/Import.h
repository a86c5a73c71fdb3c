#pragma once

#include "core/LongWork.h"
#include "core/UserError.h"
#include "core/Workspace.h"

#include <QString>

namespace orva {

// An import not done because the name is held and replacing was not asked for.
class NameHeldError : public UserError {
public:
    using UserError::UserError;
};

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
    // meets in another letter case), with its contents, permission bits and last-write time;
    // then records `description` under `name`. The data is copied first; then, under the
    // workspace lock, the name is looked up, the copy put in place and the description written,
    // so that of imports racing for one name each meets the file another put there. A held file
    // is replaced only with `replaceHeld`; else NameHeldError is raised and nothing changes.
    // A name that is no plain file name or that the store cannot keep, and a failed copy, raise
    // UserError and change nothing; a failed write of the description raises the store's error,
    // the copy being made. The copy tells `monitor` of the bytes written; when the monitor asks
    // to stop, Cancelled is raised and nothing has changed.
    void run(const QString& source, const QString& name, const QString& description,
             const WorkMonitor& monitor = {}, bool replaceHeld = true) const;

private:
    Workspace m_workspace;
};

} // namespace orva
