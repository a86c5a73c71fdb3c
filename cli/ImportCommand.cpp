#include "cli/CommandWork.h"
#include "cli/Commands.h"
#include "core/Import.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "platform/Error.h"
#include "platform/ReportText.h"

namespace orva::cli {

namespace {

// Imports one source under `name`: Done, Declined when the name is held and replacing was not
// asked for; a failure raises its error.
int importOne(CommandContext& context, const QString& source, const QString& name,
              const QString& description, bool replace, const CommandWork& work)
{
    const Import import(context.workspace);
    switch (import.check(name)) {
    case Import::Check::EmptyName:
        throw UserError(messages::noSourceFile());
    case Import::Check::NotPlain:
        throw UserError(messages::notAPlainFileName(name));
    case Import::Check::NameIsHeld:
        if (!replace) {
            context.console.error(messages::importReplaceQuestion(name));
            return Declined;
        }
        break;
    case Import::Check::Ready:
        break;
    }
    // The name is looked up again as the copy is put in place: another program may have taken
    // it meanwhile.
    try {
        import.run(source, name, description, work.monitor(), replace);
    } catch (const NameHeldError& held) {
        context.console.error(held.message());
        return Declined;
    }
    return Done;
}

} // namespace

// orva import SOURCE... [--as NAME] [--description TEXT] [--replace] [--quiet]
int importCommand(CommandContext& context)
{
    const auto args =
        parseCommandArguments(context, {QStringLiteral("--as"), QStringLiteral("--description")},
                              {QStringLiteral("--replace"), QStringLiteral("--quiet")}, 1, -1);
    if (!args)
        return Usage;
    const QStringList sources = args->positional();
    const std::optional<QString> as = args->value(QStringLiteral("--as"));
    if (as && sources.size() > 1) {
        context.usageError(QStringLiteral("--as names one source; each of several sources keeps "
                                          "its own name"));
        return Usage;
    }
    const QString description = args->value(QStringLiteral("--description")).value_or(QString());
    const bool replace = args->has(QStringLiteral("--replace"));
    const CommandWork work(args->has(QStringLiteral("--quiet")));
    if (sources.size() == 1)
        return importOne(context, sources.front(),
                         as.value_or(Import::proposedName(sources.front())), description, replace,
                         work);

    // Each source in turn; one that fails or is declined does not stop the others.
    int outcome = Done;
    for (const QString& source : sources) {
        try {
            if (importOne(context, source, Import::proposedName(source), description, replace,
                          work) == Declined &&
                outcome == Done)
                outcome = Declined;
        } catch (const Error& error) {
            context.console.error(exceptionReportText(error.message()));
            outcome = Failed;
        }
    }
    return outcome;
}

} // namespace orva::cli
