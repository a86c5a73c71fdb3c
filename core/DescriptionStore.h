#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>

namespace orva {

// The descriptions of every imported file as one read of the store found them.
class DescriptionSnapshot {
public:
    DescriptionSnapshot() = default;
    explicit DescriptionSnapshot(QHash<QString, QString> entries)
        : m_entries(std::move(entries))
    {
    }
    // The description under `fileName` in any letter case; empty when there is none.
    QString find(const QString& fileName) const;

private:
    QHash<QString, QString> m_entries;
};

// Why the store cannot keep an entry under a file name (None when it can): a store line is text
// (so a name must be valid UTF-8), is split at its first "=", and reads as a section header when
// it starts with "[".
enum class StoreNameProblem { None, NotUtf8, HasEquals, ReadsAsSection, Other };
StoreNameProblem storeNameProblem(const QString& fileName);

// The description store: one line of text per imported file, kept in the section "Imported" of
// a profile file beside the program. Nothing is cached: every read goes to the file and every
// write goes to it at once, as a whole new file put in place of the old one, so that a reader
// never sees half of a write and a failed write leaves the store as it was. Each write holds a
// lock on the store for its read-modify-write, so that two programs writing at once lose nothing.
class DescriptionStore {
public:
    explicit DescriptionStore(const QString& path);

    QString path() const { return m_path; }

    // The whole stored value under `fileName` (letter case does not count); the empty text when
    // the file, the section or the entry is missing. Never fails and never creates the file.
    QString read(const QString& fileName) const;

    // Every description at once, for a listing: one read of the file.
    DescriptionSnapshot readAll() const;

    // Creates or replaces the entry. A line break in the description becomes a blank, so that
    // a store line can never be split. Raises Error("Unable to write to ...") when it fails, and
    // Error(nameNotKept()), writing nothing, for a name the store cannot keep.
    void write(const QString& fileName, const QString& description);

    // The same, with `first` done under the store's lock once the new store is on disk and
    // before it takes the old one's place, so that what `first` puts in place (the file the
    // description belongs to) never comes after its description. What `first` raises leaves the
    // store as it was. When the store cannot be written, `first` is done all the same and the
    // store's error raised after it.
    void write(const QString& fileName, const QString& description,
               const std::function<void()>& first);

    // Removes the entry; false when the store could not be written (the entry then stays).
    bool remove(const QString& fileName);

    // Moves the entry of `oldName` to `newName`, in one write: the old entry is gone and the new
    // one present, also when only the letter case changed. The entry keeps the text the store
    // holds at that moment, not a copy read earlier (which another program may have changed
    // since, or a failed read left empty); `description` is written only when the store has no
    // entry under `oldName`, and never when it is empty and `newName` has an entry. Raises like
    // write() and then leaves the store as it was.
    void rename(const QString& oldName, const QString& newName, const QString& description);

    // How long a write waits for another program's write to finish.
    void setLockTimeout(std::chrono::milliseconds timeout) { m_lockTimeout = timeout; }

private:
    template <typename Edit> void modify(Edit edit, const std::function<void()>& first = {});
    template <typename Edit, typename First> void modifyThen(Edit edit, const First& first);

    QString m_path;
    std::chrono::milliseconds m_lockTimeout{5000};
};

} // namespace orva
