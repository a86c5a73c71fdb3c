#include "cli/Commands.h"
#include "platform/Error.h"
#include "platform/ReportText.h"
#include "platform/VersionInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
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

// The folder given with --workspace, as the program's folder: absolute, without a trailing "/".
QString workspaceFolder(const QString& given)
{
    QString folder = QFileInfo(given).absoluteFilePath();
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Console console;
    QStringList args = app.arguments().mid(1);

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
    for (qsizetype i = 0; i < args.size() && args.at(i) != u"--"; ++i) {
        if (args.at(i) != u"--workspace")
            continue;
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
            console.err << "orva: --workspace needs a folder\n" << usageText();
            return Usage;
        }
        workspaceDir = args.at(i + 1);
        args.remove(i, 2);
        --i;
    }
    if (args.isEmpty()) {
        console.err << usageText();
        return Usage;
    }
    const auto command = commands().find(args.takeFirst());
    if (command == commands().end()) {
        console.err << usageText();
        return Usage;
    }

    const Workspace workspace = workspaceDir ? Workspace::atFolder(workspaceFolder(*workspaceDir))
                                             : Workspace::forProgram(app.applicationFilePath());
    try {
        if (command->second.usesWorkspace)
            workspace.prepareFolders();
        CommandContext context{args, console, workspace};
        return command->second.run(context);
    } catch (const Error& error) {
        console.err << exceptionReportText(error.message()) << u'\n';
        return Failed;
    }
}
