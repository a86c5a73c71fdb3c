#pragma once

#include <QString>

namespace orva {

// A new file that is written in the folder of the file it becomes and only then put under its
// final name, so that no reader ever sees it half-written. Until it is committed it has no name
// a listing could show: it is an unnamed file where the file system offers those, else a
// hidden ".orva-tmp-" file. Either way it holds a lock for as long as it is open, which is how
// removeTempLeftovers() tells the leftover of an interrupted run from a file still being written.
// A TempFile that is destroyed uncommitted removes what it wrote.
class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates the file in `folder` with the given permission bits. Returns 0 or an errno value.
    int create(const QString& folder, unsigned mode);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    // Gives the file its final name. Without `replace` an existing file of that name is never
    // touched and the commit fails with EEXIST. Returns 0 or an errno value; after a failure the
    // file is still uncommitted.
    int commit(const QString& finalPath, bool replace);

    // Closes and removes the file if it was not committed.
    void discard();

private:
    int linkUnnamed(const QString& targetPath);
    QString m_folder;
    QString m_namedPath; // empty while the file has no name
    int m_fd = -1;
};

// The prefix of every temporary file name.
inline constexpr char16_t tempFilePrefix[] = u".orva-tmp-";

// Removes the temporary files that interrupted runs left in `folder`; those still held open by
// a running program are kept.
void removeTempLeftovers(const QString& folder);

} // namespace orva
