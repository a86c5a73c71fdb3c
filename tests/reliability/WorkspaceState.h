#pragma once

#include "core/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <optional>
#include <sys/stat.h>

// One file as the user would find it: its bytes, permission bits and (where it is kept) its
// last-write time.
struct FileState {
    QByteArray bytes;
    unsigned mode = 0;
    qint64 lastWrite = 0;
    bool operator==(const FileState&) const = default;
};

// Everything of a workspace that an operation may change, with no path in it, so that the states
// of two workspaces made alike compare equal.
struct WorkspaceState {
    QMap<QString, FileState> imported; // every visible entry of the Import folder
    QMap<QString, FileState> combined; // every visible entry of the Export folder (no times)
    std::optional<QByteArray> store;   // the store's bytes, read through a link
    bool storeIsLink = false;
    QStringList hidden; // hidden entries of the folders written to, but the store's lock file
    QMap<QString, FileState> others; // visible files of the further folders, as "folder/name"

    bool operator==(const WorkspaceState&) const = default;

    // `otherFolders` are further folders (below the program's folder) whose hidden entries count.
    static WorkspaceState of(const orva::Workspace& workspace, const QStringList& otherFolders = {})
    {
        WorkspaceState state;
        state.imported = files(workspace.importDir(), true);
        state.combined = files(workspace.exportDir(), false);
        QFile store(workspace.storePath());
        if (store.open(QIODevice::ReadOnly))
            state.store = store.readAll();
        state.storeIsLink = QFileInfo(workspace.storePath()).isSymLink();
        for (const QString& folder : otherFolders) {
            const QMap<QString, FileState> files =
                WorkspaceState::files(workspace.baseDir() + u'/' + folder, false);
            for (auto it = files.begin(); it != files.end(); ++it)
                state.others.insert(folder + u'/' + it.key(), it.value());
        }
        QStringList folders{QString(), QStringLiteral("Import"), QStringLiteral("Export")};
        folders += otherFolders;
        for (const QString& folder : folders) {
            const QDir dir(workspace.baseDir() + u'/' + folder);
            for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name)) {
                if (name.startsWith(u'.') && name != QStringLiteral(".ORVAMGR.INI.lock"))
                    state.hidden += folder + u'/' + name;
            }
        }
        return state;
    }

    QString summary() const
    {
        QStringList lines;
        for (auto it = imported.begin(); it != imported.end(); ++it)
            lines += QStringLiteral("Import/%1: %2 bytes, mode %3")
                         .arg(it.key())
                         .arg(it->bytes.size())
                         .arg(it->mode, 0, 8);
        for (auto it = combined.begin(); it != combined.end(); ++it)
            lines += QStringLiteral("Export/%1: %2 bytes").arg(it.key()).arg(it->bytes.size());
        lines += store ? QStringLiteral("store%1: %2")
                             .arg(storeIsLink ? QStringLiteral(" (link)") : QString(),
                                  QString::fromUtf8(*store).replace(u'\r', QStringLiteral("\\r")))
                       : QStringLiteral("no store");
        for (auto it = others.begin(); it != others.end(); ++it)
            lines += QStringLiteral("%1: %2 bytes").arg(it.key()).arg(it->bytes.size());
        if (!hidden.isEmpty())
            lines += QStringLiteral("hidden: ") + hidden.join(u' ');
        return lines.join(u'\n');
    }

private:
    static QMap<QString, FileState> files(const QString& folder, bool withTimes)
    {
        QMap<QString, FileState> result;
        const QDir dir(folder);
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString path = dir.filePath(name);
            FileState file;
            struct stat st {};
            if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
                file.mode = st.st_mode;
                file.lastWrite = withTimes ? qint64(st.st_mtim.tv_sec) : 0;
            }
            QFile contents(path);
            if (contents.open(QIODevice::ReadOnly))
                file.bytes = contents.readAll();
            result.insert(name, file);
        }
        return result;
    }
};
