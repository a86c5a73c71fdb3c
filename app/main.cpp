#include "core/InstallLayout.h"
#include "core/WorkspaceLocation.h"
#include "platform/ReportText.h"
#include "platform/VersionInfo.h"
#include "ui/ExceptionReport.h"
#include "ui/Program.h"
#include "ui/WidgetMessageBoxes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <optional>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromUtf8(orva::version::fileVersion));
    // Desktops match the window to the program's desktop entry, and so to its icon, by this.
    QApplication::setDesktopFileName(QString::fromUtf8(orva::install::applicationId));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ORVA File Manager: gathers, selects and "
                                                    "combines ORVA data files."));
    const QCommandLineOption workspaceOption(QStringLiteral("workspace"),
                                             QStringLiteral("Use <DIR> as the workspace."),
                                             QStringLiteral("DIR"));
    parser.addOption(workspaceOption);
    parser.addHelpOption();
    parser.addVersionOption();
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
