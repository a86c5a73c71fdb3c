#pragma once

#include "common/TestFolder.h"
#include "core/Listing.h"
#include "core/UserError.h"
#include "core/Workspace.h"

#include <QDir>
#include <vector>

// A workspace of its own for one test: a temporary program folder with its Import and Export
// folders made.
struct WorkspaceFixture {
    TestFolder folder;
    orva::Workspace workspace = orva::Workspace::atFolder(folder.path());

    WorkspaceFixture() { workspace.prepareFolders(); }

    // Every entry of a folder below the program folder, hidden ones included, by name without
    // regard to letter case.
    QStringList entries(const QString& sub) const
    {
        return QDir(folder.filePath(sub))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name | QDir::IgnoreCase);
    }
};

// The names of listed rows, in their order.
inline QStringList rowNames(const std::vector<orva::FileRow>& rows)
{
    QStringList names;
    for (const orva::FileRow& row : rows)
        names += row.name;
    return names;
}

// The message of the UserError that `call` raises; empty when it raises none.
template <typename Call> QString userErrorOf(Call call)
{
    try {
        call();
    } catch (const orva::UserError& error) {
        return error.message();
    }
    return QString();
}
