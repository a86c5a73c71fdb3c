/*
 * Builds the rows of the Import and Export listings. Each folder search yields FileEntry values,
 * row() turns each into display texts through the locale's date format and sizeText, and sort()
 * reorders the finished vector by the collation's order of names. Only imported() reads the
 * description store, once per call. findImported() rebuilds a single row from a fresh search and
 * takes its description from the caller.
 */
#include "core/Listing.h"

#include "core/DescriptionStore.h"

#include <algorithm>

namespace orva {

Listings::Listings(const Workspace& workspace, const QLocale& locale)
    : m_workspace(workspace)
    , m_collation(locale)
    , m_dates(locale)
{
}

FileRow Listings::row(const FileEntry& entry) const
{
    return FileRow{entry.name, m_dates.text(entry.lastWriteTime), sizeText(entry.size), entry.size,
                   QString()};
}

void Listings::sort(std::vector<FileRow>& rows) const
{
    // Names are gathered apart so the collation sees plain strings; each row at a position order()
    // yields is moved into sorted, which then replaces rows wholesale, so the moved-from rows are
    // never read again.
    std::vector<QString> names;
    names.reserve(rows.size());
    for (const FileRow& fileRow : rows)
        names.push_back(fileRow.name);
    std::vector<FileRow> sorted;
    sorted.reserve(rows.size());
    for (size_t position : m_collation.order(names))
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

std::vector<FileRow> Listings::imported() const
{
    const std::vector<FileEntry> files = listOrdinaryFiles(m_workspace.importDir());
    // An empty Import folder skips opening the description store at all.
    const DescriptionSnapshot descriptions =
        files.empty() ? DescriptionSnapshot() : DescriptionStore(m_workspace.storePath()).readAll();
    std::vector<FileRow> rows;
    rows.reserve(files.size());
    for (const FileEntry& file : files) {
        FileRow fileRow = row(file);
        fileRow.description = descriptions.find(file.name);
        rows.push_back(std::move(fileRow));
    }
    sort(rows);
    return rows;
}

std::vector<FileRow> Listings::combined() const
{
    const std::vector<FileEntry> files = listOrdinaryFiles(m_workspace.exportDir());
    std::vector<FileRow> rows;
    rows.reserve(files.size());
    for (const FileEntry& file : files)
        rows.push_back(row(file));
    sort(rows);
    return rows;
}

std::optional<FileRow> Listings::findImported(const QString& name, const QString& description) const
{
    const std::optional<FileEntry> file = findOrdinaryFile(m_workspace.importDir(), name);
    if (!file)
        return std::nullopt;
    FileRow fileRow = row(*file);
    fileRow.description = description;
    return fileRow;
}

} // namespace orva
