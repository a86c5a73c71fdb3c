/*
 * Keeps two lists of file rows, the available and the selected, and moves rows between them by
 * position. Both lists stay in the collation's order because every move and rename goes through
 * insertSorted, which returns where the row landed. Selecting keeps only a row's name and
 * description. Deselecting asks Listings for a fresh imported row and leaves the row selected when
 * none is found.
 */
#include "core/Choice.h"

#include <algorithm>

namespace orva {

Choice::Choice(const NameCollation& collation)
    : m_collation(collation)
{
}

void Choice::reset(std::vector<FileRow> available)
{
    // The selection is emptied, so positions taken before reset no longer apply.
    m_available = std::move(available);
    m_selected.clear();
}

size_t Choice::insertSorted(std::vector<FileRow>& rows, FileRow row) const
{
    // After every row that does not sort after it, as a list appends a row and then sorts.
    const auto at =
        std::upper_bound(rows.begin(), rows.end(), row, [this](const FileRow& a, const FileRow& b) {
            return m_collation.compare(a.name, b.name) < 0;
        });
    // The returned position lets a caller keep the moved row highlighted. For example, inserting b
    // into [a, b, c] puts it at position 2, after the b already there.
    const size_t position = size_t(at - rows.begin());
    rows.insert(at, std::move(row));
    return position;
}

void Choice::select(const std::set<size_t>& positions)
{
    // Positions refer to m_available as it was before this call; the list is rebuilt in one pass
    // so that removing one row does not shift the others' positions.
    std::vector<FileRow> kept;
    for (size_t i = 0; i < m_available.size(); ++i) {
        FileRow& row = m_available[i];
        if (positions.count(i) == 0) {
            kept.push_back(std::move(row));
            continue;
        }
        // The selected copy carries only the name and description, with empty text and 0 in the
        // fields between them.
        insertSorted(m_selected, FileRow{row.name, QString(), QString(), 0, row.description});
    }
    m_available = std::move(kept);
}

std::set<size_t> Choice::deselect(const std::set<size_t>& positions, const Listings& listings)
{
    std::vector<FileRow> staying;
    std::vector<bool> stayingHighlighted;
    for (size_t i = 0; i < m_selected.size(); ++i) {
        FileRow& row = m_selected[i];
        const bool highlighted = positions.count(i) != 0;
        if (highlighted) {
            // A highlighted row whose imported file is no longer found stays selected and keeps
            // its highlight.
            if (std::optional<FileRow> fresh = listings.findImported(row.name, row.description)) {
                insertSorted(m_available, std::move(*fresh));
                continue;
            }
        }
        staying.push_back(std::move(row));
        stayingHighlighted.push_back(highlighted);
    }
    m_selected = std::move(staying);
    // Highlights are renumbered for the shorter list. For example, selected [a, b, c] with b and c
    // highlighted, where only b is found, leaves [a, c] and returns {1}.
    std::set<size_t> stillHighlighted;
    for (size_t i = 0; i < stayingHighlighted.size(); ++i) {
        if (stayingHighlighted[i])
            stillHighlighted.insert(i);
    }
    return stillHighlighted;
}

size_t Choice::rename(std::vector<FileRow>& rows, size_t position, const QString& name) const
{
    // The row is taken out and inserted again, since a new name can change its place in the order.
    FileRow row = std::move(rows.at(position));
    rows.erase(rows.begin() + qsizetype(position));
    row.name = name;
    return insertSorted(rows, std::move(row));
}

size_t Choice::renameAvailable(size_t position, const QString& name)
{
    return rename(m_available, position, name);
}

size_t Choice::renameSelected(size_t position, const QString& name)
{
    return rename(m_selected, position, name);
}

} // namespace orva
