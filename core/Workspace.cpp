#include "core/Workspace.h"

#include "core/Messages.h"
#include "core/UserError.h"
#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "platform/PathRules.h"

#include <QStringList>

namespace orva {

namespace {

const QString helpFileName = QStringLiteral("ORVAMAN.HLP");

} // namespace

Workspace Workspace::forProgram(const QString& programFilePath)
{
    return atFolder(programFolder(programFilePath));
}

Workspace Workspace::atFolder(const QString& baseDir)
{
    return Workspace(baseDir, baseDir + u'/' + helpFileName, Making::Never);
}

Workspace Workspace::located(const QString& baseDir, const QString& helpPath, Making making)
{
    return Workspace(baseDir, helpPath, making);
}

void Workspace::prepareFolders() const
{
    makeBaseFolder();
    for (const QString& folder :
         {m_baseDir + QStringLiteral("/Import"), m_baseDir + QStringLiteral("/Export")}) {
        if (!isExistingFolder(folder))
            createFolder(folder);
    }
}

void Workspace::makeBaseFolder() const
{
    if (m_making == Making::Never || isExistingFolder(m_baseDir))
        return;
    if (fileExists(m_baseDir))
        throw UserError(messages::workspaceNotAFolder(m_baseDir));
    // The folders to make, the workspace folder last.
    QStringList missing{m_baseDir};
    // A file standing on the path ends the walk too: making the folder below it then fails.
    for (QString parent = parentFolder(m_baseDir);
         parent != u"/" && !parent.isEmpty() && !isExistingFolder(parent) && !fileExists(parent);
         parent = parentFolder(parent)) {
        if (m_making == Making::OneLevel)
            throw UserError(messages::workspaceParentMissing(m_baseDir, parent));
        missing.prepend(parent);
    }
    // The user's data folders are private to the user, as the desktop's conventions ask.
    const unsigned mode = m_making == Making::WithParents ? 0700 : 0777;
    try {
        for (const QString& folder : missing)
            createFolder(folder, mode);
    } catch (const IoError& error) {
        throw UserError(messages::workspaceNotMade(m_baseDir, error.message()));
    }
}

} // namespace orva
