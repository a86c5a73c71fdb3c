#include "cli/CommandWork.h"
#include "cli/Commands.h"
#include "core/Import.h"
#include "core/Messages.h"
#include "core/UserError.h"

namespace orva::cli {

// orva import SOURCE [--as NAME] [--description TEXT] [--replace] [--quiet]
int importCommand(CommandContext& context)
{
    const auto args =
        parseCommandArguments(context, {QStringLiteral("--as"), QStringLiteral("--description")},
                              {QStringLiteral("--replace"), QStringLiteral("--quiet")}, 1, 1);
    if (!args)
        return Usage;
    const QString source = args->positional().front();
    const QString name = args->value(QStringLiteral("--as")).value_or(Import::proposedName(source));
    const QString description = args->value(QStringLiteral("--description")).value_or(QString());

    const Import import(context.workspace);
    switch (import.check(name)) {
    case Import::Check::EmptyName:
        throw UserError(messages::noSourceFile());
    case Import::Check::NotPlain:
        throw UserError(messages::notAPlainFileName(name));
    case Import::Check::NameIsHeld:
        if (!args->has(QStringLiteral("--replace"))) {
            context.console.error(messages::importReplaceQuestion(name));
            return Declined;
        }
        break;
    case Import::Check::Ready:
        break;
    }
    const CommandWork work(args->has(QStringLiteral("--quiet")));
    import.run(source, name, description, work.monitor());
    return Done;
}

} // namespace orva::cli
