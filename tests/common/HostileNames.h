#pragma once

#include "common/FileBytes.h"
#include "common/RemoveTree.h"
#include "platform/FileNames.h"

#include <QByteArray>
#include <QString>

// Names that have fooled file managers: two that once showed as the same text (a byte that is not
// UTF-8, and the replacement character written in UTF-8), characters that the description store
// gives a meaning, blanks at the ends, and one name in several letter cases.
inline QString nameOfBytes(const char* bytes)
{
    return orva::decodeFileName(QByteArray(bytes));
}

// Makes the file `name` (its text form, any bytes) in `folder` with `contents`; true when made.
inline bool createNamedFile(const QString& folder, const QString& name, const QByteArray& contents)
{
    return writeFileBytes(orva::encodeFileName(folder + u'/' + name), contents);
}

// The contents of the file `name` (its text form) in `folder`; empty when it cannot be read.
inline QByteArray namedFileContents(const QString& folder, const QString& name)
{
    return readFileBytes(orva::encodeFileName(folder + u'/' + name)).value_or(QByteArray());
}
