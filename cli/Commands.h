#pragma once

#include "cli/CommandLine.h"
#include "core/Workspace.h"

#include <QStringList>

namespace orva::cli {

// What every command is given: its own arguments (after the command name), the console, and the
// workspace, whose folders start-up has already prepared.
struct CommandContext {
    QStringList args;
    Console& console;
    const Workspace& workspace;
};

int listCommand(CommandContext& context);

} // namespace orva::cli
