/*
 * Entry point of the command-line program. It turns the raw arguments into strings, answers
 * --help, --version and help, takes out any --workspace pair, then looks the command name up in a
 * fixed table and runs it. Before a command runs, the workspace is located from the program's path
 * and any --workspace folder, and its folders are prepared unless the command is marked as not
 * using them. A Cancelled raised by the work becomes the stopped exit code, and any other Error is
 * printed and becomes Failed.
 */
#include "cli/CommandWork.h"
#include "cli/Commands.h"
#include "core/WorkspaceLocation.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/ReportText.h"
#include "platform/VersionInfo.h"

#include <QCoreApplication>
#include <functional>
#include <map>

using namespace orva;
using namespace orva::cli;

namespace {

struct Command {
    std::function<int(CommandContext&)> run;
    // Commands on the workspace first run the program's start-up, which makes its folders.
    bool usesWorkspace = true;
};

const std::map<QString, Command>& commands()
{
    // Built on the first call. Copy is the one entry that turns off usesWorkspace, so its folders
    // are never prepared.
    static const std::map<QString, Command> table{
        {QStringLiteral("list"), {listCommand}},
        {QStringLiteral("import"), {importCommand}},
        {QStringLiteral("combine"), {combineCommand}},
        {QStringLiteral("describe"), {describeCommand}},
        {QStringLiteral("rename"), {renameCommand}},
        {QStringLiteral("delete"), {deleteCommand}},
        {QStringLiteral("save"), {saveCommand}},
        {QStringLiteral("copy"), {copyCommand, false}},
    };
    return table;
}

// orva help [COMMAND]
int helpCommand(const QStringList& args, Console& console)
{
    if (args.size() > 1) {
        console.usageError(QStringLiteral("too many arguments"), QStringLiteral("help"));
        return Usage;
    }
    // With no argument the general usage is shown; for a name it does not know, commandUsageText
    // gives nothing.
    const std::optional<QString> usage = args.isEmpty() ? usageText() : commandUsageText(args[0]);
    if (!usage) {
        console.usageError(QStringLiteral("unknown command '%1'").arg(args[0]));
        return Usage;
    }
    console.out << *usage;
    return Done;
}

} // namespace

int main(int argc, char* argv[])
{
    failWritesPastSizeLimit();
    // Arguments are taken as the bytes given: a file name need not be valid UTF-8.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args += decodeFileName(QByteArray(argv[i]));
    QCoreApplication app(argc, argv);
    Console console;

    // --help and --version are recognised here only as the very first argument.
    if (!args.isEmpty() && args.front() == u"--help") {
        console.out << usageText();
        return Done;
    }
    if (!args.isEmpty() && args.front() == u"--version") {
        console.out << "orva " << version::fileVersion << u'\n';
        return Done;
    }
    // --workspace may stand anywhere before a "--".
    std::optional<QString> workspaceDir;
    // After a pair is removed, i steps back so that the argument which moved into place i is
    // examined too, and a later --workspace overrides an earlier one. For example, --workspace A
    // list --workspace B leaves list as the only argument, with the folder B.
    for (qsizetype i = 0; i < args.size() && args.at(i) != u"--"; ++i) {
        if (args.at(i) != u"--workspace")
            continue;
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
            console.usageError(QStringLiteral("--workspace needs a folder"));
            return Usage;
        }
        workspaceDir = args.at(i + 1);
        args.remove(i, 2);
        --i;
    }
    if (args.isEmpty()) {
        console.usageError(QStringLiteral("missing command"));
        return Usage;
    }
    const QString name = args.takeFirst();
    // --help can still reach this point when a --workspace pair stood before it.
    if (name == u"help" || name == u"--help")
        return helpCommand(args, console);
    const auto command = commands().find(name);
    if (command == commands().end()) {
        console.usageError(QStringLiteral("unknown command '%1'").arg(name));
        return Usage;
    }
    // A request for help among the command's own arguments is answered before the workspace is
    // located.
    if (asksForHelp(args)) {
        console.out << *commandUsageText(name);
        return Done;
    }

    try {
        const Workspace workspace = locateWorkspace(WorkspaceSettings::ofProcess(
            app.applicationFilePath(), workspaceDir.value_or(QString())));
        // Preparing the folders happens inside the try, so an Error raised there is reported the
        // same way as one raised by the command.
        if (command->second.usesWorkspace)
            workspace.prepareFolders();
        CommandContext context{args, console, workspace, name};
        return command->second.run(context);
    } catch (const Cancelled&) {
        return CommandWork::stoppedExitCode();
    } catch (const Error& error) {
        console.error(exceptionReportText(error.message()));
        return Failed;
    }
}
