#include "core/DescriptionStore.h"

#include "core/Messages.h"
#include "core/ProfileText.h"
#include "core/WorkspaceLock.h"
#include "platform/DataCopy.h"
#include "platform/Error.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/SysCalls.h"
#include "platform/TempFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva {

namespace {

const QString section = QStringLiteral("Imported");

QString withoutLineBreaks(QString text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            c = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}

// Where the store's bytes really lie: a store that is a link is written through it. A link that
// cannot be followed raises, rather than have a file put in its place.
QString resolvedPath(const QString& path)
{
    const QByteArray native = nativePath(path);
    struct stat st {};
    if (sys::lstat(native.constData(), &st) != 0) {
        if (errno == ENOENT)
            return path;
        throw Error(messages::unableToWrite(path));
    }
    if (!S_ISLNK(st.st_mode))
        return path;
    char target[PATH_MAX];
    if (!sys::realpath(native.constData(), target))
        throw Error(messages::unableToWrite(path));
    return decodeFileName(target);
}

// Whether what lies at `target` now is what the read found: a regular file when the store was
// read, nothing when it was missing. A read that failed as "missing", or a link taken for a
// file, must never let a new store replace the one that is there.
bool sameAsRead(const QString& target, bool read)
{
    struct stat st {};
    if (sys::lstat(nativePath(target).constData(), &st) != 0)
        return !read && errno == ENOENT;
    return read && S_ISREG(st.st_mode);
}

// Writes `bytes` to disk as the file that is to replace the one at `path`; false when any step
// fails. The file at `path` is as it was until the result is committed.
// The new file keeps the owner, group and permission bits of the one it replaces, as far as the
// program may give them.
bool prepareWhole(const QString& path, const QByteArray& bytes, const FileContents& replaced,
                  TempFile& temp)
{
    const QString folder = QFileInfo(path).path();
    removeTempLeftovers(folder);
    const bool exists = replaced.state == FileContents::State::Read;
    if (temp.create(folder, exists ? replaced.mode : newFileMode()) != 0)
        return false;
    if (exists && (replaced.owner != ::geteuid() || replaced.group != ::getegid())) {
        // Only a privileged program may give the file away; anyone may keep one of their groups.
        if (sys::fchown(temp.fd(), replaced.owner, replaced.group) != 0)
            sys::fchown(temp.fd(), uid_t(-1), replaced.group);
        // A change of owner clears the set-ID bits; the bits are given again.
        if (sys::fchmod(temp.fd(), replaced.mode) != 0)
            return false;
    }
    return writeAll(temp.fd(), bytes.constData(), bytes.size()) == 0 && sys::fsync(temp.fd()) == 0;
}

} // namespace

QString DescriptionSnapshot::find(const QString& fileName) const
{
    return m_entries.value(fileName.toCaseFolded());
}

DescriptionStore::DescriptionStore(const QString& path)
    : m_path(path)
{
}

QString DescriptionStore::read(const QString& fileName) const
{
    const FileContents contents = readWholeFile(m_path);
    if (contents.state != FileContents::State::Read)
        return QString();
    return ProfileText(contents.bytes).value(section, fileName).value_or(QString());
}

DescriptionSnapshot DescriptionStore::readAll() const
{
    const FileContents contents = readWholeFile(m_path);
    if (contents.state != FileContents::State::Read)
        return DescriptionSnapshot();
    return DescriptionSnapshot(ProfileText(contents.bytes).entries(section));
}

template <typename Edit>
void DescriptionStore::modify(Edit edit, const std::function<void()>& first)
{
    bool firstDone = false;
    const auto doFirst = [&] {
        if (first && !firstDone) {
            firstDone = true;
            first();
        }
    };
    try {
        modifyThen(edit, doFirst);
    } catch (const Error&) {
        doFirst(); // done once, also when the store cannot be written
        throw;
    }
}

template <typename Edit, typename First>
void DescriptionStore::modifyThen(Edit edit, const First& first)
{
    const WorkspaceLock lock(m_path, m_lockTimeout);
    const QString target = resolvedPath(m_path);
    const FileContents contents = readWholeFile(target);
    if (contents.state == FileContents::State::Unreadable)
        throw Error(messages::unableToWrite(m_path));
    const bool exists = contents.state == FileContents::State::Read;
    if (!sameAsRead(target, exists))
        throw Error(messages::unableToWrite(m_path));
    // A store that its owner made read-only is not replaced, whoever runs the program.
    if (exists &&
        ((contents.mode & S_IWUSR) == 0 || sys::access(nativePath(target).constData(), W_OK) != 0))
        throw Error(messages::unableToWrite(m_path));
    ProfileText text(contents.bytes);
    if (!edit(text)) {
        first();
        return;
    }
    // The store's contents reach the disk before `first` puts its file in place: flushing them
    // after would wait for that file's data to reach the disk as well.
    TempFile temp;
    if (!prepareWhole(target, text.bytes(), contents, temp))
        throw Error(messages::unableToWrite(m_path));
    first();
    if (temp.commit(target, true) != 0)
        throw Error(messages::unableToWrite(m_path));
}

StoreNameProblem storeNameProblem(const QString& fileName)
{
    if (hasUndecodableBytes(fileName))
        return StoreNameProblem::NotUtf8;
    if (fileName.contains(u'='))
        return StoreNameProblem::HasEquals;
    // A line is read without the blanks (and byte-order mark) at its start.
    const auto first = std::find_if(fileName.begin(), fileName.end(), [](QChar c) {
        return c != u' ' && c != u'\t' && c != u'\uFEFF';
    });
    if (first != fileName.end() && *first == u'[')
        return StoreNameProblem::ReadsAsSection;
    if (fileName.isEmpty() || !ProfileText::canWrite(fileName, QString()))
        return StoreNameProblem::Other;
    return StoreNameProblem::None;
}

void DescriptionStore::write(const QString& fileName, const QString& description)
{
    write(fileName, description, {});
}

void DescriptionStore::write(const QString& fileName, const QString& description,
                             const std::function<void()>& first)
{
    const QString value = withoutLineBreaks(description);
    if (const StoreNameProblem problem = storeNameProblem(fileName);
        problem != StoreNameProblem::None) {
        if (first)
            first();
        throw Error(messages::nameNotKept(fileName, problem));
    }
    modify(
        [&](ProfileText& text) {
            text.setValue(section, fileName, value);
            return true;
        },
        first);
}

bool DescriptionStore::remove(const QString& fileName)
{
    try {
        modify([&](ProfileText& text) { return text.remove(section, fileName); });
        return true;
    } catch (const Error&) {
        return false;
    }
}

void DescriptionStore::rename(const QString& oldName, const QString& newName,
                              const QString& description)
{
    const QString value = withoutLineBreaks(description);
    if (const StoreNameProblem problem = storeNameProblem(newName);
        problem != StoreNameProblem::None)
        throw Error(messages::nameNotKept(newName, problem));
    modify([&](ProfileText& text) {
        if (text.moveEntry(section, oldName, newName))
            return true;
        // No entry to move: the file's description (as its row shows it) goes under the new
        // name, but an empty one never replaces an entry that the new name still has.
        if (value.isEmpty() && text.value(section, newName).has_value())
            return false;
        text.rename(section, oldName, newName, value);
        return true;
    });
}

} // namespace orva
