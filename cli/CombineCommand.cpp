/*
 * Runs the combine command: takes the result name and the inputs, sorts the inputs by name,
 * declines an existing result without --replace, then combines under a CommandWork and prints the
 * completion message.
 */
#include "cli/CommandWork.h"
#include "cli/Commands.h"
#include "core/Combine.h"
#include "core/Messages.h"
#include "platform/Collation.h"

namespace orva::cli {

// orva combine RESULT [NAME ...] [--replace] [--quiet]
int combineCommand(CommandContext& context)
{
    const auto args = parseCommandArguments(
        context, {}, {QStringLiteral("--replace"), QStringLiteral("--quiet")}, 1, -1);
    if (!args)
        return Usage;
    const QString resultName = args->positional().front();
    // Inputs are combined in the list order, whatever order they were given in.
    QStringList inputs = args->positional().mid(1);
    NameCollation().sort(inputs);

    const Combine combine(context.workspace, context.workspace.exportDir(), resultName);
    const bool replace = args->has(QStringLiteral("--replace"));
    if (combine.resultExists() && !replace) {
        context.console.error(messages::resultReplaceQuestion());
        return Declined;
    }
    {
        // The scope ends the work before the message is printed, restoring the signal handlers and
        // ending any progress line with a newline first.
        const CommandWork work(args->has(QStringLiteral("--quiet")));
        combine.run(inputs, replace, {}, work.monitor());
    }
    context.console.out << messages::operationComplete() << u'\n';
    return Done;
}

} // namespace orva::cli
