/*
 * Decides where the workspace folder and the help file lie, from settings gathered once per
 * process. ofProcess captures the environment, the current folder and whether the help file lies
 * beside the program. locateWorkspace then takes the first that applies: a named folder, the
 * program's own folder, or the user's data folder, each with its own making rule.
 */
#include "core/WorkspaceLocation.h"

#include "core/InstallLayout.h"
#include "core/Messages.h"
#include "core/UserError.h"
#include "platform/PathRules.h"

#include <QDir>
#include <QFileInfo>

namespace orva {

namespace {

const QString helpFileName = QStringLiteral("ORVAMAN.HLP");

// `path` made absolute from `currentFolder` and tidied, without a trailing "/".
QString absoluteFolder(const QString& path, const QString& currentFolder)
{
    // For example, "ws" from "/home/u" gives "/home/u/ws", and "/a/b/../c/" gives "/a/c".
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : currentFolder + u'/' + path);
}

QString userDataFolder(const WorkspaceSettings& settings)
{
    QString dataHome = settings.dataHome;
    // An empty or relative XDG_DATA_HOME falls back to HOME's ".local/share".
    if (!QDir::isAbsolutePath(dataHome)) {
        if (!QDir::isAbsolutePath(settings.home))
            throw UserError(messages::noDataFolder());
        dataHome = settings.home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(dataHome + u'/' + QString::fromUtf8(install::dataFolderName));
}

} // namespace

WorkspaceSettings WorkspaceSettings::ofProcess(const QString& programFile, const QString& option)
{
    WorkspaceSettings settings;
    settings.programFile = programFile;
    // This one file check chooses between the portable and the installed layout.
    settings.helpFileBeside = QFileInfo(programFolder(programFile) + u'/' + helpFileName).isFile();
    settings.option = option;
    settings.variable = qEnvironmentVariable("ORVA_WORKSPACE");
    settings.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    settings.home = qEnvironmentVariable("HOME");
    settings.currentFolder = QDir::currentPath();
    return settings;
}

Workspace locateWorkspace(const WorkspaceSettings& settings)
{
    const QString programs = programFolder(settings.programFile);
    const QString helpPath =
        settings.helpFileBeside
            ? programs + u'/' + helpFileName
            : QDir::cleanPath(programs + u'/' + QString::fromUtf8(install::helpFolderFromPrograms) +
                              u'/' + helpFileName);
    // A non-empty option wins even when ORVA_WORKSPACE is set.
    const QString named = settings.option.isEmpty() ? settings.variable : settings.option;
    if (!named.isEmpty())
        return Workspace::located(absoluteFolder(named, settings.currentFolder), helpPath,
                                  Workspace::Making::OneLevel);
    if (settings.helpFileBeside)
        return Workspace::forProgram(settings.programFile);
    return Workspace::located(userDataFolder(settings), helpPath, Workspace::Making::WithParents);
}

} // namespace orva
