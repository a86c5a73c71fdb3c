#pragma once

#include "core/Workspace.h"

#include <QString>

namespace orva {

// What decides where the programs keep their workspace and find their help file.
struct WorkspaceSettings {
    QString programFile;         // the running program file's full path
    bool helpFileBeside = false; // the help file lies beside the program file
    QString option;              // the folder given with --workspace; empty when none was given
    QString variable;            // the value of ORVA_WORKSPACE
    QString dataHome;            // the value of XDG_DATA_HOME
    QString home;                // the value of HOME
    QString currentFolder;       // the folder that relative paths start from

    // The settings of this process: its environment, its current folder, and whether the help
    // file lies beside `programFile`.
    static WorkspaceSettings ofProcess(const QString& programFile, const QString& option);
};

// Where the workspace is, by one rule for both programs:
//
// 1. A folder given with --workspace, else one named by ORVA_WORKSPACE, is the workspace (a
//    relative path starts from the current folder). When it is missing it is made, provided its
//    parent folder exists.
// 2. Otherwise a program with the help file beside it (the build tree, the portable bundle)
//    keeps its workspace beside itself, in its own folder.
// 3. Otherwise the program is installed under a prefix, and its workspace is the user's data
//    folder for it: $XDG_DATA_HOME/orvamgr, or ~/.local/share/orvamgr when XDG_DATA_HOME is
//    unset or not an absolute path. It is made with its missing parents on the first start.
//
// The help file lies beside the program in case 2 (and in case 1 when it lies there), else in
// the installed data folder, share/orvamgr beside the prefix's bin folder. The installed layout
// is never taken for the portable one: a program without the help file beside it never writes
// into its own folder, which an installed program's user cannot write to.
//
// Raises a UserError when the user's data folder is needed and HOME is not an absolute path.
Workspace locateWorkspace(const WorkspaceSettings& settings);

} // namespace orva
