#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace orva {

// The text of a profile (INI) file, edited entry by entry. Every line it is not asked to change
// stays byte for byte as it was, line ends included.
//
// A line whose first non-blank character is "[" and which holds a "]" after it is a section
// header; any other line holding "=" is an entry, split at its first "=": the key is the text
// before it, the value what follows, without the blanks at its start and end and without an
// enclosing pair of single or double quotation marks. Sections and keys match without regard to
// letter case; where a key appears twice, the first entry wins. Lines end in CR LF or LF; each
// line is read as UTF-8 where it is valid UTF-8, else as Windows code page 1252. Lines written
// are UTF-8 and end like the file's first line; in a file without a line end yet, in CR LF.
class ProfileText {
public:
    explicit ProfileText(const QByteArray& bytes = QByteArray());

    QByteArray bytes() const;

    std::optional<QString> value(const QString& section, const QString& key) const;

    // Every entry of the section, keyed by its case-folded key.
    QHash<QString, QString> entries(const QString& section) const;

    // True when the entry line `key=value` can be written and would read back as that entry: a
    // non-empty key without "=", no line break, no byte-order mark at its start, and no line that
    // would read as a section header.
    static bool canWrite(const QString& key, const QString& value);

    // Replaces the value of the entry, or adds the entry to the section (adding the section at
    // the end when it is missing). Call only with what canWrite() accepts.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Removes every entry of that key in the section; true when there was one.
    bool remove(const QString& section, const QString& key);

    // Puts `newKey=value` where the entry of `oldKey` stood and removes every other entry of
    // either key, so that a change of letter case alone keeps the entry.
    void rename(const QString& section, const QString& oldKey, const QString& newKey,
                const QString& value);

    // The same, keeping the value text that the entry of `oldKey` holds, as it stands. False,
    // and nothing changed, when there is no such entry or its line under `newKey` could not be
    // written.
    bool moveEntry(const QString& section, const QString& oldKey, const QString& newKey);

private:
    enum class Kind { Other, Header, Entry };
    enum class LineEnd { None, LF, CRLF };
    struct Line {
        qsizetype start = -1; // where the line lies in the text read, or -1 for a written line
        qsizetype length = 0; // without its line end
        QByteArray written;   // a written line's bytes
        LineEnd end = LineEnd::None;
        Kind kind = Kind::Other;
        QString section; // the section the line lies in (its own name for a header)
        QString key;     // entries only
        QString value;   // entries only, as read
    };

    QByteArrayView bytesOf(const Line& line) const;
    static Line parseLine(QByteArrayView raw, const QString& section);
    Line writtenLine(const QString& section, const QString& text, LineEnd end) const;
    std::vector<size_t> matches(const QString& section, const QString& key) const;
    void insertEntry(const QString& section, Line line);

    QByteArray m_source;
    std::vector<Line> m_lines;
    LineEnd m_newline = LineEnd::CRLF;
};

} // namespace orva
