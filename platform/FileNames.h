#pragma once

#include <QByteArray>
#include <QString>

namespace orva {

// File names travel through the program as text, but on disk they are bytes that need not be
// valid UTF-8. The text form keeps every byte: valid UTF-8 decodes as usual, and each byte that
// is not part of valid UTF-8 becomes the lone surrogate U+DC00 + byte, which no valid name
// decodes to. Encoding reverses this exactly, so two different names on disk never share a text
// form, and an operation on a listed name reaches the file that was listed.
QString decodeFileName(const QByteArray& bytes);
QByteArray encodeFileName(const QString& name);

// True when the name holds a byte that is not part of valid UTF-8.
bool hasUndecodableBytes(const QString& name);

// The name as lists and reports show it, one text per name: a backslash shows as "\\", each
// undecodable byte and each control character as "\xHH"; every other character as it is.
QString displayFileName(const QString& name);

} // namespace orva
