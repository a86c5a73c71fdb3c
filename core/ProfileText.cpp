/*
 * Keeps an INI file's bytes and a list of Line records parsed from them, each either pointing back
 * into the source by offset and length or holding its own written UTF-8 bytes. The constructor
 * splits at LF, records each line's end, and tags every line with the section of the nearest
 * header above it. Queries match section and key case-insensitively over these records; edits
 * replace, insert or erase records. bytes() joins every record's bytes and line end, so untouched
 * lines come back exactly as read.
 */
#include "core/ProfileText.h"

#include <QStringDecoder>
#include <algorithm>

namespace orva {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs count as blanks, so " a\t" gives "a" while other whitespace is kept.
QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

QString decodeLine(QByteArrayView raw)
{
    // Pure ASCII is taken as is; otherwise UTF-8 is tried with a stateless decoder so its error
    // flag reflects this line alone, and a line with any invalid sequence falls back to
    // windows-1252, or Latin-1 when that codec is unavailable.
    const bool ascii = std::all_of(raw.begin(), raw.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252.decode(raw);
    return QString::fromLatin1(raw);
}

// The section name of a header line, or nothing when the line is no header.
std::optional<QString> headerName(QStringView text)
{
    qsizetype start = 0;
    // A byte-order mark is skipped along with blanks, so a first line starting with one and then
    // "[" still reads as a header.
    while (start < text.size() && (isBlank(text.at(start)) || text.at(start) == u'\uFEFF'))
        ++start;
    if (start == text.size() || text.at(start) != u'[')
        return std::nullopt;
    const qsizetype close = text.indexOf(u']', start + 1);
    if (close < 0)
        return std::nullopt;
    // Text after the first "]" is ignored: " [ Main ] ;x" has "[" at 1, "]" at 8, slice " Main ",
    // trimmed to "Main".
    return trimmedBlanks(text.sliced(start + 1, close - start - 1)).toString();
}

QString valueAsRead(QStringView stored)
{
    QStringView value = trimmedBlanks(stored);
    // Quotes are stripped only when both ends hold the same mark: "\"a\"" gives a, "\"a'" stays as
    // it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether lines lie in a section of the given name; the lines of one section share one name
// text, so the name is compared once per section rather than once per line.
class SectionMatch {
public:
    explicit SectionMatch(const QString& section)
        : m_section(section)
    {
    }
    bool operator()(const QString& lineSection)
    {
        // The data pointer changes when lines move into another section's shared name; a changed
        // pointer only forces a fresh comparison, so unshared copies of equal names still match
        // correctly.
        if (lineSection.constData() != m_last) {
            m_last = lineSection.constData();
            m_matches = sameName(lineSection, m_section);
        }
        return m_matches;
    }

private:
    const QString& m_section;
    const QChar* m_last = nullptr;
    bool m_matches = false;
};

QByteArrayView lineEndBytes(int end)
{
    // Indexed by LineEnd's numeric value, so this table must follow the enum's order None, LF,
    // CRLF.
    static const char* const ends[] = {"", "\n", "\r\n"};
    return QByteArrayView(ends[end]);
}

} // namespace

ProfileText::ProfileText(const QByteArray& bytes)
    : m_source(bytes)
{
    QString section;
    bool newlineSeen = false;
    qsizetype start = 0;
    while (start < m_source.size()) {
        // A last line without LF gets LineEnd::None and is written back without one; CR is dropped
        // only before LF, so "a\r\n" has length 1 and end CRLF.
        qsizetype newline = m_source.indexOf('\n', start);
        const bool terminated = newline >= 0;
        if (!terminated)
            newline = m_source.size();
        qsizetype lineEnd = newline;
        if (terminated && lineEnd > start && m_source.at(lineEnd - 1) == '\r')
            --lineEnd;
        Line line = parseLine(QByteArrayView(m_source).sliced(start, lineEnd - start), section);
        line.start = start;
        line.length = lineEnd - start;
        line.end = !terminated ? LineEnd::None : (lineEnd < newline ? LineEnd::CRLF : LineEnd::LF);
        // Only the first terminated line sets m_newline; a file with no LF keeps the CRLF default.
        if (terminated && !newlineSeen) {
            m_newline = line.end;
            newlineSeen = true;
        }
        if (line.kind == Kind::Header)
            section = line.section;
        m_lines.push_back(std::move(line));
        start = newline + 1;
    }
}

ProfileText::Line ProfileText::parseLine(QByteArrayView raw, const QString& section)
{
    Line line;
    line.section = section;
    const QString text = decodeLine(raw);
    if (auto name = headerName(text)) {
        line.kind = Kind::Header;
        line.section = *name;
        return line;
    }
    // A line that is neither header nor entry stays Kind::Other. The key keeps its blanks: " k =
    // \"v\" " gives key " k " and value v.
    const qsizetype equals = text.indexOf(u'=');
    if (equals >= 0) {
        line.kind = Kind::Entry;
        line.key = text.left(equals);
        line.value = valueAsRead(QStringView(text).sliced(equals + 1));
    }
    return line;
}

ProfileText::Line ProfileText::writtenLine(const QString& section, const QString& text,
                                           LineEnd end) const
{
    // The written bytes are parsed like read ones, so kind, key and value match what a reload
    // would find; start stays -1, making bytesOf() return written.
    const QByteArray bytes = text.toUtf8();
    Line line = parseLine(bytes, section);
    line.written = bytes;
    line.length = bytes.size();
    line.end = end;
    return line;
}

QByteArrayView ProfileText::bytesOf(const Line& line) const
{
    if (line.start < 0)
        return line.written;
    return QByteArrayView(m_source).sliced(line.start, line.length);
}

QByteArray ProfileText::bytes() const
{
    QByteArray out;
    qsizetype size = 0;
    // Two extra bytes per line cover the longest line end, CR LF.
    for (const Line& line : m_lines)
        size += line.length + 2;
    out.reserve(size);
    for (const Line& line : m_lines) {
        out += bytesOf(line);
        out += lineEndBytes(int(line.end));
    }
    return out;
}

std::vector<size_t> ProfileText::matches(const QString& section, const QString& key) const
{
    std::vector<size_t> found;
    SectionMatch inSection(section);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Entry && inSection(line.section) && sameName(line.key, key))
            found.push_back(i);
    }
    return found;
}

std::optional<QString> ProfileText::value(const QString& section, const QString& key) const
{
    const std::vector<size_t> found = matches(section, key);
    if (found.empty())
        return std::nullopt;
    return m_lines[found.front()].value;
}

QHash<QString, QString> ProfileText::entries(const QString& section) const
{
    QHash<QString, QString> result;
    result.reserve(qsizetype(m_lines.size()));
    SectionMatch inSection(section);
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Entry || !inSection(line.section))
            continue;
        const QString key = line.key.toCaseFolded();
        if (!result.contains(key))
            result.insert(key, line.value);
    }
    return result;
}

bool ProfileText::canWrite(const QString& key, const QString& value)
{
    // A line is split at its first "=", so a key holding one would come back as another key.
    if (key.isEmpty() || key.contains(u'='))
        return false;
    const QString line = key + u'=' + value;
    if (line.contains(u'\n') || line.contains(u'\r'))
        return false;
    // A line is read without a byte-order mark at its start, so such a key would come back as
    // another one.
    if (line.startsWith(u'\uFEFF'))
        return false;
    // The joined line must not read as a header: key "[a]x" with value 1 gives "[a]x=1", whose "["
    // and "]" make it one.
    return !headerName(line).has_value();
}

void ProfileText::insertEntry(const QString& section, Line line)
{
    // After the last line of the section's first appearance that is not blank.
    size_t insertAt = m_lines.size();
    bool sectionFound = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& candidate = m_lines[i];
        if (!sameName(candidate.section, section)) {
            if (sectionFound)
                break;
            continue;
        }
        if (!sectionFound && candidate.kind != Kind::Header)
            continue; // lines before any header carry the empty section name
        sectionFound = true;
        // A blank line ending the section stays after the new entry, which goes right after the
        // section's last non-blank line.
        if (!bytesOf(candidate).trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (!sectionFound) {
        // A final line lacking a line end gets one first, or the new header would be joined onto
        // it.
        if (!m_lines.empty() && m_lines.back().end == LineEnd::None)
            m_lines.back().end = m_newline;
        m_lines.push_back(writtenLine(section, u'[' + section + u']', m_newline));
        m_lines.push_back(std::move(line));
        return;
    }
    // insertAt is past the header here, since a header line is never blank.
    if (m_lines[insertAt - 1].end == LineEnd::None)
        m_lines[insertAt - 1].end = m_newline;
    m_lines.insert(m_lines.begin() + qsizetype(insertAt), std::move(line));
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value)
{
    const std::vector<size_t> found = matches(section, key);
    if (found.empty()) {
        insertEntry(section, writtenLine(section, key + u'=' + value, m_newline));
        return;
    }
    // The key keeps the spelling it was stored with.
    Line& line = m_lines[found.front()];
    // The rewritten line keeps its line end; later duplicates of the key stay, as only the first
    // is read.
    line = writtenLine(section, line.key + u'=' + value, line.end);
}

bool ProfileText::remove(const QString& section, const QString& key)
{
    const std::vector<size_t> found = matches(section, key);
    // Erasing from the back keeps the smaller indices still to be erased valid.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        m_lines.erase(m_lines.begin() + qsizetype(*it));
    return !found.empty();
}

bool ProfileText::moveEntry(const QString& section, const QString& oldKey, const QString& newKey)
{
    const std::vector<size_t> oldLines = matches(section, oldKey);
    if (oldLines.empty())
        return false;
    // The raw line is decoded again instead of taking value, so blanks and quotes carry over: "k=
    // \"v\"" moves as " \"v\"".
    const QString text = decodeLine(bytesOf(m_lines[oldLines.front()]));
    const QString stored = text.mid(text.indexOf(u'=') + 1);
    if (!canWrite(newKey, stored))
        return false;
    rename(section, oldKey, newKey, stored);
    return true;
}

void ProfileText::rename(const QString& section, const QString& oldKey, const QString& newKey,
                         const QString& value)
{
    const std::vector<size_t> oldLines = matches(section, oldKey);
    // Without an old entry the new key's entries are removed and one fresh line added, giving the
    // same single entry either way.
    if (oldLines.empty()) {
        remove(section, newKey);
        insertEntry(section, writtenLine(section, newKey + u'=' + value, m_newline));
        return;
    }
    const size_t keep = oldLines.front();
    m_lines[keep] = writtenLine(section, newKey + u'=' + value, m_lines[keep].end);
    // A key differing only in case appears in both lists, so they are merged and deduplicated;
    // erasing from the back while skipping keep leaves the rewritten line where the old entry
    // stood.
    std::vector<size_t> drop = matches(section, newKey);
    drop.insert(drop.end(), oldLines.begin(), oldLines.end());
    std::sort(drop.begin(), drop.end());
    drop.erase(std::unique(drop.begin(), drop.end()), drop.end());
    for (auto it = drop.rbegin(); it != drop.rend(); ++it) {
        if (*it != keep)
            m_lines.erase(m_lines.begin() + qsizetype(*it));
    }
}

} // namespace orva
