#pragma once

#include "core/Workspace.h"
#include "platform/Collation.h"
#include "platform/DateText.h"
#include "platform/FileSystem.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace orva {

// One file as the lists show it.
struct FileRow {
    QString name;
    QString dateText;
    QString sizeText;
    qint64 size = 0;
    QString description; // imported files only
};

// The listings of the Import and Export folders, each row built from one folder search and, for
// imported files, one read of the description store; rows come sorted by name in the list order.
class Listings {
public:
    explicit Listings(const Workspace& workspace, const QLocale& locale = QLocale::system());

    // Every ordinary file of the Import folder, with its description.
    std::vector<FileRow> imported() const;

    // Every ordinary file of the Export folder.
    std::vector<FileRow> combined() const;

    // The imported file `name` as it lies now (name as stored, fresh date and size), carrying
    // `description`; nothing when it is no longer an ordinary file of the Import folder.
    std::optional<FileRow> findImported(const QString& name, const QString& description) const;

    const NameCollation& collation() const { return m_collation; }
    const DateTextFormat& dates() const { return m_dates; }

    // Sorts rows into the list order.
    void sort(std::vector<FileRow>& rows) const;

private:
    FileRow row(const FileEntry& entry) const;

    Workspace m_workspace;
    NameCollation m_collation;
    DateTextFormat m_dates;
};

} // namespace orva
