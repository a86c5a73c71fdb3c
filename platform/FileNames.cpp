/*
 * Converts file names between on-disk bytes and text without losing any byte. Decoding walks the
 * bytes, keeps each valid UTF-8 sequence and turns every other byte into a lone low surrogate;
 * encoding turns those surrogates back into bytes. The check for undecodable bytes and the display
 * form find escaped bytes by the same rule and ignore a low surrogate that follows a high one.
 */
#include "platform/FileNames.h"

namespace orva {

namespace {

constexpr char16_t escapeBase = 0xDC00;

bool isEscapedByte(char16_t c)
{
    // Only bytes 0x80 to 0xFF are ever escaped, since every byte below 0x80 is valid UTF-8 on its
    // own.
    return c >= escapeBase + 0x80 && c <= escapeBase + 0xFF;
}

// The length of the valid UTF-8 sequence starting at `at`, or 0 when none starts there.
qsizetype validSequenceLength(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned min = 0;
    unsigned code = 0;
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 never start a valid sequence, so they fall to the
    // else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms such as E0 80 80, encoded surrogates such as ED A0 80, and code
    // points above U+10FFFF.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString decodeFileName(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = validSequenceLength(bytes, at);
        if (length == 0) {
            // For example, the bytes 61 FF 62 decode to a, U+DCFF, b.
            name.append(QChar(char16_t(escapeBase + static_cast<unsigned char>(bytes.at(at)))));
            ++at;
        } else {
            name.append(QString::fromUtf8(bytes.constData() + at, length));
            at += length;
        }
    }
    return name;
}

QByteArray encodeFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(name).mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // A valid supplementary character can end in a low surrogate inside the escape range:
        // U+10080 is D800 DC80, and that DC80 is not an escaped byte.
        const bool pairedSurrogate =
            QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode());
        // Runs of ordinary text go to toUtf8 in one piece, and each escape is written as its
        // single raw byte.
        if (isEscapedByte(c) && !pairedSurrogate) {
            flushRun(i);
            bytes.append(static_cast<char>(c - escapeBase));
            runStart = i + 1;
        }
    }
    flushRun(name.size());
    return bytes;
}

bool hasUndecodableBytes(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (isEscapedByte(c) && !(i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode())))
            return true;
    }
    return false;
}

QString displayFileName(const QString& name)
{
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool paired = i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode());
        if (c == u'\\') {
            // Doubling backslashes keeps a literal \x in a name apart from an escape.
            shown.append(QStringLiteral("\\\\"));
        } else if (isEscapedByte(c) && !paired) {
            shown.append(QStringLiteral("\\x%1").arg(unsigned(c - escapeBase), 2, 16, QChar(u'0')));
        } else if (c < 0x20 || c == 0x7F) {
            shown.append(QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QChar(u'0')));
        } else {
            shown.append(QChar(c));
        }
    }
    return shown;
}

} // namespace orva
