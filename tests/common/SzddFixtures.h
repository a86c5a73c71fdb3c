#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

// Files in the SZDD format (MS-DOS COMPRESS.EXE), made by hand or with the mscompress tool.
namespace szdd {

// The 14-byte header: signature, method ('A' is the only one), the missing last character of the
// file name (none here) and the expanded length, little-endian.
inline QByteArray header(quint32 expandedLength, char method = 'A')
{
    QByteArray bytes("SZDD\x88\xf0\x27\x33", 8);
    bytes += method;
    bytes += '\0';
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((expandedLength >> shift) & 0xff);
    return bytes;
}

// A compressed body made of literals only: each flag byte 0xFF announces eight plain bytes.
inline QByteArray literalBody(const QByteArray& data)
{
    QByteArray body;
    for (qsizetype i = 0; i < data.size(); i += 8)
        body += char(0xff) + data.mid(i, 8);
    return body;
}

// A valid compressed file whose expansion is `data`.
inline QByteArray literalFile(const QByteArray& data)
{
    return header(quint32(data.size())) + literalBody(data);
}

// `data` compressed by the mscompress tool, or nothing when the tool is not installed. The tool
// mangles inputs shorter than 16 bytes, so give it no such input.
inline std::optional<QByteArray> mscompressed(const QByteArray& data)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("mscompress"));
    const QTemporaryDir scratch;
    if (tool.isEmpty() || !scratch.isValid())
        return std::nullopt;
    const QString plain = scratch.filePath(QStringLiteral("plain"));
    QFile input(plain);
    if (!input.open(QIODevice::WriteOnly) || input.write(data) != data.size())
        return std::nullopt;
    input.close();
    if (QProcess::execute(tool, {plain}) != 0)
        return std::nullopt;
    QFile output(plain + u'_'); // the tool's name for the compressed file
    if (!output.open(QIODevice::ReadOnly))
        return std::nullopt;
    return output.readAll();
}

} // namespace szdd

// Bytes that look random but are the same on every run.
inline QByteArray seededBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}
