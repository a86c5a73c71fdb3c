#pragma once

#include <QString>

namespace orva {

// The folders and files the programs work on: the Import and Export folders and the description
// store in the workspace folder, and the help file. Paths are joined as they stand and never
// tidied; a doubled separator names the same file. Where the workspace lies is decided by
// locateWorkspace() (core/WorkspaceLocation.h).
class Workspace {
public:
    // How the workspace folder itself comes to be when it is missing at start.
    enum class Making {
        Never,       // it is the program's own folder, which exists
        OneLevel,    // made when its parent folder exists (a folder the user named)
        WithParents, // made with every missing folder on its path (the user's data folder)
    };

    // The workspace beside the program file at `programFilePath`, its help file beside it too.
    static Workspace forProgram(const QString& programFilePath);
    // The workspace whose program folder is `baseDir`.
    static Workspace atFolder(const QString& baseDir);
    // The workspace folder `baseDir`, made at start as `making` says, and the help file at
    // `helpPath`, wherever that lies.
    static Workspace located(const QString& baseDir, const QString& helpPath, Making making);

    QString baseDir() const { return m_baseDir; }
    QString importDir() const { return m_baseDir + QStringLiteral("/Import/"); }
    QString exportDir() const { return m_baseDir + QStringLiteral("/Export/"); }
    QString storePath() const { return m_baseDir + QStringLiteral("/ORVAMGR.INI"); }
    QString helpPath() const { return m_helpPath; }
    Making making() const { return m_making; }

    QString importPath(const QString& name) const { return importDir() + name; }
    QString exportPath(const QString& name) const { return exportDir() + name; }

    // Makes the workspace folder when it is missing and its making rule allows (raising a
    // UserError that names the folder when it cannot be made), then creates the Import folder
    // and the Export folder, each where it is missing. A failure raises IoError at once, so the
    // Export folder is not tried after the Import folder failed.
    void prepareFolders() const;

private:
    Workspace(const QString& baseDir, const QString& helpPath, Making making)
        : m_baseDir(baseDir)
        , m_helpPath(helpPath)
        , m_making(making)
    {
    }
    void makeBaseFolder() const;

    QString m_baseDir;
    QString m_helpPath;
    Making m_making;
};

} // namespace orva
