#pragma once

// Unit T_QUORIN: the copy-file component.

#include "platform/DataCopy.h"

#include <QObject>
#include <QString>

namespace orva {

// Copies one file to a new file, never over an existing one. DoCopy checks the two names, then
// copies as is or through LZ expansion, and answers True or False; LastError keeps the code of
// the outcome. It never raises, and a failed copy leaves no file behind.
class TQuorinCopyFile : public QObject {
    Q_OBJECT
    Q_PROPERTY(TCopyMode CopyMode READ CopyMode WRITE setCopyMode)
    Q_PROPERTY(QString SourceFile READ SourceFile WRITE setSourceFile)
    Q_PROPERTY(QString DestinationFile READ DestinationFile WRITE setDestinationFile)
    Q_PROPERTY(int LastError READ LastError WRITE setLastError)
    Q_PROPERTY(bool SameAttributes READ SameAttributes WRITE setSameAttributes)

public:
    enum TCopyMode : quint8 {
        cmAsIs,   // byte for byte
        cmExpand, // expand an SZDD-compressed source, copy any other unchanged
    };
    Q_ENUM(TCopyMode)

    // The outcome codes that DoCopy leaves in LastError.
    enum Outcome : int {
        Copied = 0,
        SourceNameEmpty = 1,
        DestinationNameEmpty = 2,
        SameNames = 3,
        NoSourceFile = 4,
        DestinationExists = 5,
        CopyFailed = 6,
        Stopped = 7, // the monitor asked to stop; nothing was written
    };

    explicit TQuorinCopyFile(QObject* owner = nullptr);

    TCopyMode CopyMode() const { return FCopyMode; }
    void setCopyMode(TCopyMode mode) { FCopyMode = mode; }
    QString SourceFile() const { return FSourceFile; }
    void setSourceFile(const QString& path) { FSourceFile = path; }
    QString DestinationFile() const { return FDestinationFile; }
    void setDestinationFile(const QString& path) { FDestinationFile = path; }
    int LastError() const { return FLastError; }
    // Only DoCopy sets LastError: an assigned value, like one loaded with a stored form, is
    // ignored.
    void setLastError(int) {}
    bool SameAttributes() const { return FSameAttributes; }
    void setSameAttributes(bool same) { FSameAttributes = same; }

    // Checks the names, then copies SourceFile to DestinationFile in the mode of CopyMode.
    // True means the copy was made; every call sets LastError.
    bool DoCopy();
    // The same, telling `monitor` of the bytes written and stopping when it asks to (LastError
    // is then Stopped, and nothing is left of the copy).
    bool DoCopy(const CopyMonitor& monitor);

private:
    int CopyAsIs(const CopyMonitor& monitor) const;
    int CopyExpand(const CopyMonitor& monitor) const;

    TCopyMode FCopyMode = cmAsIs;
    QString FSourceFile;
    QString FDestinationFile;
    int FLastError = Copied;
    bool FSameAttributes = false;
};

} // namespace orva
