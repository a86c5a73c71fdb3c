/*
 * Parses a command's arguments and checks the count of positional ones against a range, reporting
 * any problem as a usage error.
 */
#include "cli/Commands.h"

namespace orva::cli {

std::optional<Arguments> parseCommandArguments(CommandContext& context,
                                               const QSet<QString>& valueOptions,
                                               const QSet<QString>& flags, qsizetype minPositional,
                                               qsizetype maxPositional)
{
    QString problem;
    std::optional<Arguments> args = Arguments::parse(context.args, valueOptions, flags, problem);
    if (args) {
        const qsizetype count = args->positional().size();
        // A negative maximum means no upper limit; combine passes 1 and -1, so any count from one
        // up is accepted.
        if (count < minPositional)
            problem = QStringLiteral("too few arguments");
        else if (maxPositional >= 0 && count > maxPositional)
            problem = QStringLiteral("too many arguments");
        else
            return args;
    }
    context.usageError(problem);
    return std::nullopt;
}

} // namespace orva::cli
