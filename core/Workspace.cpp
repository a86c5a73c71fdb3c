#include "core/Workspace.h"

#include "platform/FileSystem.h"
#include "platform/PathRules.h"

namespace orva {

Workspace Workspace::forProgram(const QString& programFilePath)
{
    return Workspace(programFolder(programFilePath));
}

Workspace Workspace::atFolder(const QString& baseDir)
{
    return Workspace(baseDir);
}

void Workspace::prepareFolders() const
{
    for (const QString& folder :
         {m_baseDir + QStringLiteral("/Import"), m_baseDir + QStringLiteral("/Export")}) {
        if (!isExistingFolder(folder))
            createFolder(folder);
    }
}

} // namespace orva
