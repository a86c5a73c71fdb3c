#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

// A temporary folder that makes the files of one test and leaves nothing behind.
class TestFolder {
public:
    TestFolder() { Q_ASSERT(m_dir.isValid()); }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.path() + u'/' + name; }

    // Writes a file (making its folders) and, when given, sets its last-write time.
    QString createFile(const QString& name, const QByteArray& bytes,
                       const QDateTime& lastWrite = QDateTime()) const
    {
        const QString path = filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write test file %s", qPrintable(path));
        file.close();
        if (lastWrite.isValid())
            setLastWrite(path, lastWrite);
        return path;
    }

    QString createDir(const QString& name) const
    {
        QDir().mkpath(filePath(name));
        return filePath(name);
    }

    static void setLastWrite(const QString& path, const QDateTime& when)
    {
        struct utimbuf times {};
        times.actime = times.modtime = static_cast<time_t>(when.toSecsSinceEpoch());
        if (::utime(QFile::encodeName(path).constData(), &times) != 0)
            qFatal("cannot set the time of %s", qPrintable(path));
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// True when the tests run with the rights of the superuser, which no file permission stops.
inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}
