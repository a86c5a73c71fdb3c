// Fuzzes the description store: random store bytes, then a sequence of reads, writes and
// removals through the store itself, on a real file.
//
// Input: the store's bytes, then a line "@@@", then one operation a line:
//   "w KEY<TAB>VALUE"   write VALUE under KEY
//   "d KEY"             remove KEY
//   anything else       read the line's text as a key
// After each operation:
//   - a write that the store refuses changes nothing; one it takes reads back by the reading
//     rules, and the file differs from before only in the entry's line (or the line and the
//     section's header, when the section was missing);
//   - a removal only takes out lines of that key, after which it reads as empty;
//   - a read changes nothing, and agrees with the listing's read of every description at once;
//   - every other entry keeps its value.

#include "core/DescriptionStore.h"
#include "core/ProfileText.h"
#include "platform/Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace orva;

namespace {

const QString section = QStringLiteral("Imported");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QByteArray currentOperation;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "description store fuzz: %s, in the operation \"%s\"\n", what,
                     currentOperation.constData());
        std::abort();
    }
}

QString storeFolder()
{
    static QTemporaryDir dir(qEnvironmentVariable("ORVA_FUZZ_DIR", QStringLiteral("/dev/shm")) +
                             QStringLiteral("/orva-fuzz-XXXXXX"));
    static const QString path = dir.isValid() ? dir.path() : QDir::tempPath();
    return path;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size(),
          "cannot write the store for the fuzz run");
}

struct Line {
    QByteArray text; // without its line end
    QByteArray end;  // "", "\n" or "\r\n"
    bool operator==(const Line&) const = default;
};

std::vector<Line> splitLines(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.push_back({bytes.mid(start), QByteArray()});
            break;
        }
        const bool crlf = newline > start && bytes.at(newline - 1) == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        lines.push_back({bytes.mid(start, textEnd - start), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
    return lines;
}

// The line's text as the store reads it: UTF-8 where it is valid UTF-8, else Windows-1252.
QString decoded(const QByteArray& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(text);
    if (!utf8.hasError())
        return asUtf8;
    QStringDecoder windows1252("windows-1252");
    return windows1252.decode(text);
}

// Whether the line `key=value` would read back as an entry: a key that holds no "=" and does not
// start (after blanks) with "[", and no line break or section header made of the line.
bool keepable(const QString& key, const QString& value)
{
    qsizetype keyStart = 0;
    while (keyStart < key.size() && (isBlank(key.at(keyStart)) || key.at(keyStart) == u'\uFEFF'))
        ++keyStart;
    if (key.contains(u'=') || (keyStart < key.size() && key.at(keyStart) == u'['))
        return false;
    const QString line = key + u'=' + value;
    if (key.isEmpty() || line.contains(u'\n') || line.contains(u'\r') ||
        line.startsWith(u'\uFEFF')) // a byte-order mark is dropped where a line starts
        return false;
    qsizetype start = 0;
    while (start < line.size() && (isBlank(line.at(start)) || line.at(start) == u'\uFEFF'))
        ++start;
    return !(start < line.size() && line.at(start) == u'[' && line.indexOf(u']', start) > start);
}

// The names of the sections other than "Imported", as their header lines give them.
QStringList otherSections(const QByteArray& bytes)
{
    QStringList names;
    for (const QByteArray& raw : bytes.split('\n')) {
        QString text = decoded(raw);
        if (text.startsWith(u'\uFEFF'))
            text.remove(0, 1);
        text = text.trimmed();
        const qsizetype close = text.indexOf(u']');
        if (text.startsWith(u'[') && close > 0) {
            const QString name = text.mid(1, close - 1).trimmed();
            if (name.compare(section, Qt::CaseInsensitive) != 0)
                names += name;
        }
    }
    return names;
}

bool isKeyLine(const QByteArray& text, const QString& key)
{
    const QString line = decoded(text);
    const qsizetype equals = line.indexOf(u'=');
    return equals >= 0 && line.left(equals).compare(key, Qt::CaseInsensitive) == 0;
}

// The part of two line lists that differs, once the equal lines at both ends are set aside. The
// last line of `before` may have gained a line end, when a line was added after it.
void differingMiddle(const std::vector<Line>& before, const std::vector<Line>& after,
                     std::vector<Line>& removed, std::vector<Line>& added)
{
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size()) {
        const bool same = before[prefix] == after[prefix];
        // A last line that ends in a lone CR keeps its bytes, the CR then reading as part of
        // the line end that follows it.
        const bool gainedEnd =
            prefix + 1 == before.size() && before[prefix].end.isEmpty() &&
            (before[prefix].text == after[prefix].text ||
             (before[prefix].text == after[prefix].text + '\r' && after[prefix].end == "\r\n"));
        if (!same && !gainedEnd)
            break;
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    removed.assign(before.begin() + qsizetype(prefix), before.end() - qsizetype(suffix));
    added.assign(after.begin() + qsizetype(prefix), after.end() - qsizetype(suffix));
}

// What a stored value reads back as: blanks at both ends and one enclosing pair of quotation
// marks are dropped.
QString readsBackAs(QString value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && isBlank(value.at(begin)))
        ++begin;
    while (end > begin && isBlank(value.at(end - 1)))
        --end;
    value = value.mid(begin, end - begin);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The entries that the store holds besides `key`. A key holding "=" is written as it is, and
// its line then reads as an entry of the text before that "=", which is left out too.
QHash<QString, QString> othersThan(const QByteArray& bytes, const QString& key)
{
    QHash<QString, QString> entries = ProfileText(bytes).entries(section);
    const QString readAs = key.left(key.indexOf(u'='));
    for (auto it = entries.begin(); it != entries.end();) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0 ||
            it.key().compare(readAs, Qt::CaseInsensitive) == 0)
            it = entries.erase(it);
        else
            ++it;
    }
    return entries;
}

bool otherEntriesSame(const QByteArray& before, const QByteArray& after, const QString& key)
{
    if (othersThan(before, key) != othersThan(after, key))
        return false;
    for (const QString& name : otherSections(before)) {
        if (ProfileText(before).entries(name) != ProfileText(after).entries(name))
            return false;
    }
    return true;
}

// Whether every entry but those of `key`, in every section, reads as before. A store whose last
// line ends in a lone CR keeps its bytes when a line is added after it, but the CR then reads as
// part of a CR LF line end, not as the end of that line's value.
bool otherEntriesKept(const QByteArray& before, const QByteArray& after, const QString& key)
{
    return otherEntriesSame(before, after, key) ||
           (before.endsWith('\r') && otherEntriesSame(before + '\n', after, key));
}

void fuzzWrite(DescriptionStore& store, const QString& key, const QString& value)
{
    const QByteArray before = readBytes(store.path());
    bool refused = false;
    try {
        store.write(key, value);
    } catch (const Error&) {
        refused = true;
    }
    const QByteArray after = readBytes(store.path());
    QString stored = value;
    for (QChar& c : stored) {
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' ||
            c == u'\u2028' || c == u'\u2029')
            c = u' ';
    }
    check(refused == !keepable(key, stored), "a write was refused or taken against the rule");
    if (refused) {
        check(after == before, "a refused write changed the store");
        return;
    }
    check(store.read(key) == readsBackAs(stored), "a written description does not read back");
    check(otherEntriesKept(before, after, key), "another entry changed");

    std::vector<Line> removed;
    std::vector<Line> added;
    differingMiddle(splitLines(before), splitLines(after), removed, added);
    const bool replaced = removed.size() == 1 && added.size() == 1;
    const bool appended = removed.empty() && added.size() == 1;
    const bool sectionAdded =
        removed.empty() && added.size() == 2 && added.front().text == "[" + section.toUtf8() + "]";
    check(replaced || appended || sectionAdded || before == after,
          "a write changed more than its own line");
}

void fuzzRemove(DescriptionStore& store, const QString& key)
{
    const QByteArray before = readBytes(store.path());
    check(store.remove(key), "a removal failed");
    const QByteArray after = readBytes(store.path());
    check(!ProfileText(after).value(section, key).has_value(), "a removed entry is still there");
    check(otherEntriesKept(before, after, key), "a removal changed another entry");
    // What is left is the store less some lines of that key, each other line as it was.
    const std::vector<Line> beforeLines = splitLines(before);
    const std::vector<Line> afterLines = splitLines(after);
    size_t kept = 0;
    for (const Line& line : beforeLines) {
        if (kept < afterLines.size() && afterLines[kept] == line)
            ++kept;
        else
            check(isKeyLine(line.text, key), "a removal took out a line of another key");
    }
    check(kept == afterLines.size(), "a removal changed a line it kept");
}

void fuzzRead(const DescriptionStore& store, const QString& key)
{
    const QByteArray before = readBytes(store.path());
    const QString value = store.read(key);
    check(readBytes(store.path()) == before, "a read changed the store");
    check(store.readAll().find(key) == value, "the listing reads another description");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf("\n@@@\n");
    const QByteArray storeBytes = split < 0 ? input : input.left(split);
    const QByteArray script =
        split < 0 ? QByteArray("w a.dat\tA\nr A.DAT\nd a.dat\n") : input.mid(split + 5);

    const QString path = storeFolder() + QStringLiteral("/ORVAMGR.INI");
    writeBytes(path, storeBytes);
    DescriptionStore store(path);
    int operations = 0;
    for (const QByteArray& line : script.split('\n')) {
        if (++operations > 16)
            break;
        currentOperation = line;
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(u"w ")) {
            const qsizetype tab = text.indexOf(u'\t');
            fuzzWrite(store, tab < 0 ? text.mid(2) : text.mid(2, tab - 2),
                      tab < 0 ? QString() : text.mid(tab + 1));
        } else if (text.startsWith(u"d ")) {
            fuzzRemove(store, text.mid(2));
        } else {
            fuzzRead(store, text);
        }
    }
    return 0;
}
