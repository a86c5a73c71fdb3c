#pragma once

#include "cli/CommandLine.h"
#include "core/Workspace.h"

#include <QStringList>
#include <optional>

namespace orva::cli {

// What every command is given: its own arguments (after the command name), the console, and the
// workspace, whose folders start-up has already prepared.
struct CommandContext {
    QStringList args;
    Console& console;
    const Workspace& workspace;
};

// Parses a command's arguments; on a usage error prints why and the usage, and gives nothing.
// A negative `maxPositional` allows any number.
std::optional<Arguments> parseCommandArguments(CommandContext& context,
                                               const QSet<QString>& valueOptions,
                                               const QSet<QString>& flags, qsizetype minPositional,
                                               qsizetype maxPositional);

int listCommand(CommandContext& context);
int importCommand(CommandContext& context);
int combineCommand(CommandContext& context);
int describeCommand(CommandContext& context);
int renameCommand(CommandContext& context);
int deleteCommand(CommandContext& context);
int saveCommand(CommandContext& context);

// Copies SOURCE to a new file DEST with the copy-file component; prints its LastError on failure.
int copyCommand(CommandContext& context);

} // namespace orva::cli
