#pragma once

#include "core/Listing.h"

#include <set>
#include <vector>

namespace orva {

// The choice of files to combine: the imported files still available and those selected, both
// kept in the list order. Rows move between the two by their positions in those lists.
class Choice {
public:
    explicit Choice(const NameCollation& collation);

    // A fresh choice: every listed file available, none selected.
    void reset(std::vector<FileRow> available);

    const std::vector<FileRow>& available() const { return m_available; }
    // Selected rows carry the name and the description only.
    const std::vector<FileRow>& selected() const { return m_selected; }

    // Moves the available rows at these positions to the selected list, none skipped.
    void select(const std::set<size_t>& positions);

    // Moves the selected rows at these positions back, each with the date and size its file has
    // now. A row whose file is no longer an ordinary file of the Import folder stays selected;
    // their positions in the selected list afterwards are returned.
    std::set<size_t> deselect(const std::set<size_t>& positions, const Listings& listings);

    // A caption edited in place: the row takes the new name and its place in the order; no file
    // is renamed. Returns the row's new position.
    size_t renameAvailable(size_t position, const QString& name);
    size_t renameSelected(size_t position, const QString& name);

private:
    size_t insertSorted(std::vector<FileRow>& rows, FileRow row) const;
    size_t rename(std::vector<FileRow>& rows, size_t position, const QString& name) const;

    NameCollation m_collation;
    std::vector<FileRow> m_available;
    std::vector<FileRow> m_selected;
};

} // namespace orva
