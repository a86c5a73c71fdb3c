#include "core/InstallLayout.h"
#include "core/WorkspaceLocation.h"
#include "platform/FileSystem.h"
#include "platform/ReportText.h"
#include "platform/VersionInfo.h"
#include "ui/ExceptionReport.h"
#include "ui/Program.h"
#include "ui/WidgetMessageBoxes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <optional>
#include <string_view>

namespace {

// The window program's command line: --workspace DIR, --help and --version.
QCommandLineOption describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("ORVA File Manager: gathers, selects and combines ORVA data files."));
    const QCommandLineOption workspace(QStringLiteral("workspace"),
                                       QStringLiteral("Use <DIR> as the workspace."),
                                       QStringLiteral("DIR"));
    parser.addOption(workspace);
    parser.addHelpOption();
    parser.addVersionOption();
    return workspace;
}

// True when the command line asks only for a text (the help or the version), which needs no
// display.
bool asksOnlyForText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") // the help and the version options stand before it
            break;
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (asksOnlyForText(argc, argv)) {
        const QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationVersion(QString::fromUtf8(orva::version::fileVersion));
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(app); // shows the text and ends the program
        return 0;
    }
    orva::failWritesPastSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromUtf8(orva::version::fileVersion));
    // Desktops match the window to the program's desktop entry, and so to its icon, by this.
    QApplication::setDesktopFileName(QString::fromUtf8(orva::install::applicationId));
    QCommandLineParser parser;
    const QCommandLineOption workspaceOption = describeOptions(parser);
    parser.process(app);

    const QString programFile = QCoreApplication::applicationFilePath();
    orva::WidgetMessageBoxes boxes(orva::applicationTitle(QFileInfo(programFile).fileName()));
    std::optional<orva::Workspace> workspace;
    const bool located = orva::ExceptionReport(boxes).run([&] {
        workspace = orva::locateWorkspace(
            orva::WorkspaceSettings::ofProcess(programFile, parser.value(workspaceOption)));
    });
    if (!located)
        return 1;
    orva::Program program(programFile, *workspace, boxes);
    return program.run();
}
