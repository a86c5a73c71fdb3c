#pragma once

#include <QString>

namespace orva {

// The folders and files beside the program: the Import and Export folders, the description store
// and the help file. Paths are joined as they stand and never tidied; a doubled separator names
// the same file.
class Workspace {
public:
    // The workspace of the program file at `programFilePath`.
    static Workspace forProgram(const QString& programFilePath);
    // The workspace whose program folder is `baseDir`.
    static Workspace atFolder(const QString& baseDir);

    QString baseDir() const { return m_baseDir; }
    QString importDir() const { return m_baseDir + QStringLiteral("/Import/"); }
    QString exportDir() const { return m_baseDir + QStringLiteral("/Export/"); }
    QString storePath() const { return m_baseDir + QStringLiteral("/ORVAMGR.INI"); }
    QString helpPath() const { return m_baseDir + QStringLiteral("/ORVAMAN.HLP"); }

    QString importPath(const QString& name) const { return importDir() + name; }
    QString exportPath(const QString& name) const { return exportDir() + name; }

    // Creates the Import folder, then the Export folder, each where it is missing. A failure
    // raises IoError at once, so the Export folder is not tried after the Import folder failed.
    void prepareFolders() const;

private:
    explicit Workspace(const QString& baseDir)
        : m_baseDir(baseDir)
    {
    }
    QString m_baseDir;
};

} // namespace orva
