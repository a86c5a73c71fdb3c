#pragma once

#include "cli/CommandLine.h"
#include "core/Workspace.h"

#include <QStringList>
#include <optional>

namespace orva::cli {

// What every command is given: its own arguments (after the command name), the console, the
// workspace, whose folders start-up has already prepared, and the command's name.
struct CommandContext {
    QStringList args;
    Console& console;
    const Workspace& workspace;
    QString command;

    // Reports what was wrong with the command's arguments.
    void usageError(const QString& problem) const { console.usageError(problem, command); }
};

// Parses a command's arguments; on a usage error says why, and gives nothing.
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
