#include "core/ProfileText.h"

#include <QStringDecoder>
#include <algorithm>

namespace orva {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmedBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString decodeLine(const QByteArray& raw)
{
    bool ascii = true;
    for (char c : raw) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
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
std::optional<QString> headerName(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && (isBlank(text.at(start)) || text.at(start) == u'\uFEFF'))
        ++start;
    if (start == text.size() || text.at(start) != u'[')
        return std::nullopt;
    const qsizetype close = text.indexOf(u']', start + 1);
    if (close < 0)
        return std::nullopt;
    return trimmedBlanks(text.mid(start + 1, close - start - 1));
}

QString valueAsRead(const QString& stored)
{
    QString value = trimmedBlanks(stored);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ProfileText::ProfileText(const QByteArray& bytes)
{
    QString section;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype newline = bytes.indexOf('\n', start);
        const bool terminated = newline >= 0;
        if (!terminated)
            newline = bytes.size();
        qsizetype lineEnd = newline;
        if (terminated && lineEnd > start && bytes.at(lineEnd - 1) == '\r')
            --lineEnd;
        const QByteArray end =
            terminated ? bytes.mid(lineEnd, newline + 1 - lineEnd) : QByteArray();
        if (m_newline.isEmpty() && terminated)
            m_newline = end;
        Line line = parseLine(bytes.mid(start, lineEnd - start), end, section);
        if (line.kind == Kind::Header)
            section = line.section;
        m_lines.push_back(std::move(line));
        start = newline + 1;
    }
    if (m_newline.isEmpty())
        m_newline = "\n";
}

ProfileText::Line ProfileText::parseLine(const QByteArray& raw, const QByteArray& end,
                                         const QString& section)
{
    Line line{raw, end, Kind::Other, section, QString(), QString()};
    const QString text = decodeLine(raw);
    if (auto name = headerName(text)) {
        line.kind = Kind::Header;
        line.section = *name;
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals >= 0) {
        line.kind = Kind::Entry;
        line.key = text.left(equals);
        line.value = valueAsRead(text.mid(equals + 1));
    }
    return line;
}

QByteArray ProfileText::bytes() const
{
    QByteArray out;
    qsizetype size = 0;
    for (const Line& line : m_lines)
        size += line.raw.size() + line.end.size();
    out.reserve(size);
    for (const Line& line : m_lines) {
        out += line.raw;
        out += line.end;
    }
    return out;
}

std::vector<size_t> ProfileText::matches(const QString& section, const QString& key) const
{
    std::vector<size_t> found;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Entry && sameName(line.key, key) && sameName(line.section, section))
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
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Entry && sameName(line.section, section)) {
            const QString key = line.key.toCaseFolded();
            if (!result.contains(key))
                result.insert(key, line.value);
        }
    }
    return result;
}

bool ProfileText::canWrite(const QString& key, const QString& value)
{
    if (key.isEmpty())
        return false;
    const QString line = key + u'=' + value;
    if (line.contains(u'\n') || line.contains(u'\r'))
        return false;
    return !headerName(line).has_value();
}

ProfileText::Line ProfileText::entryLine(const QString& section, const QString& key,
                                         const QString& value) const
{
    return parseLine((key + u'=' + value).toUtf8(), m_newline, section);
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
        if (!candidate.raw.trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (!sectionFound) {
        if (!m_lines.empty() && m_lines.back().end.isEmpty())
            m_lines.back().end = m_newline;
        m_lines.push_back(parseLine('[' + section.toUtf8() + ']', m_newline, section));
        m_lines.push_back(std::move(line));
        return;
    }
    if (m_lines[insertAt - 1].end.isEmpty())
        m_lines[insertAt - 1].end = m_newline;
    m_lines.insert(m_lines.begin() + qsizetype(insertAt), std::move(line));
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value)
{
    const std::vector<size_t> found = matches(section, key);
    if (found.empty()) {
        insertEntry(section, entryLine(section, key, value));
        return;
    }
    // The key keeps the spelling it was stored with.
    Line& line = m_lines[found.front()];
    const QString storedKey = line.key;
    const QByteArray end = line.end;
    line = entryLine(section, storedKey, value);
    line.end = end;
}

bool ProfileText::remove(const QString& section, const QString& key)
{
    const std::vector<size_t> found = matches(section, key);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        m_lines.erase(m_lines.begin() + qsizetype(*it));
    return !found.empty();
}

void ProfileText::rename(const QString& section, const QString& oldKey, const QString& newKey,
                         const QString& value)
{
    const std::vector<size_t> oldLines = matches(section, oldKey);
    if (oldLines.empty()) {
        remove(section, newKey);
        insertEntry(section, entryLine(section, newKey, value));
        return;
    }
    const size_t keep = oldLines.front();
    const QByteArray end = m_lines[keep].end;
    m_lines[keep] = entryLine(section, newKey, value);
    m_lines[keep].end = end;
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
