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
    case Import::Check::Ready:
        break;
    }
    // The name is looked up again as the copy is put in place: another program may have taken
    // it meanwhile.
    const CommandWork work(args->has(QStringLiteral("--quiet")));
    try {
        import.run(source, name, description, work.monitor(),
                   args->has(QStringLiteral("--replace")));
    } catch (const NameHeldError& held) {
        context.console.error(held.message());
        return Declined;
    }
    return Done;
}

} // namespace orva::cli
