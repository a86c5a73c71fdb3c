#pragma once

#include "core/LongWork.h"
#include "core/Workspace.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orva {

// The size of one data record; a data file is a sequence of them, without header.
inline constexpr qint64 recordSize = 872;

// Combining data files: the whole records of each input, input after input, appended into one
// result file. The result takes its name only when every input is done, so that a failed run
// leaves no partial result and an existing result of that name as it was.
class Combine {
public:
    // `resultFolder` is the folder the result goes to (the result path shown on the Combine page);
    // `resultName` the result's name as typed.
    Combine(const Workspace& workspace, const QString& resultFolder, const QString& resultName);

    // The result file's path as built: the folder, a separator and the name.
    QString targetPath() const;

    // True when a file (not a folder) of the result's name is held, in any letter case: the user is
    // asked before it is replaced. Raises IoError when the folder cannot be searched.
    bool resultExists() const;

    // Appends the whole records of the named imported files, in the order given, into the result
    // and puts it in place, replacing an existing one only with `replace`. An input is an
    // ordinary file held in the Import folder, named in any letter case; any other name fails as
    // a missing input does. The result is put in place under the workspace lock, against what
    // is held then. Calls `inputDone` after each input, and tells `monitor` of the bytes written
    // as they go. Raises UserError for a result name that is no plain file name, the workspace
    // lock's error when it cannot be had, IoError, with the code of the failed step, for
    // everything else, and Cancelled when the monitor asked to stop (before the result took its
    // name; nothing is left of it then).
    void run(const QStringList& inputNames, bool replace,
             const std::function<void()>& inputDone = {}, const WorkMonitor& monitor = {}) const;

private:
    Workspace m_workspace;
    QString m_resultFolder;
    QString m_resultName;
};

} // namespace orva
