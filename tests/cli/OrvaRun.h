#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of the `orva` program, with its outcome.
struct OrvaRun {
    int exitCode = -1;
    QString out;
    QString err;

    // Runs `program` (by default the built `orva`) with `args`, under the C locale and UTC and
    // without ORVA_WORKSPACE unless `environment` says otherwise.
    static OrvaRun run(const QStringList& args, const QStringList& environment = {},
                       const QString& program = QStringLiteral(ORVA_PROGRAM))
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        // The workspace is the one a test names, never one set for the person running it.
        env.remove(QStringLiteral("ORVA_WORKSPACE"));
        for (const QString& setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        process.setProcessEnvironment(env);
        process.start(program, args);
        return finish(process);
    }

    // The same with arguments given as bytes, which need not be valid UTF-8 (a QStringList
    // cannot carry such a name to the program): a shell passes them on as they are.
    static OrvaRun runBytes(const QList<QByteArray>& args, const QStringList& environment = {})
    {
        QStringList shellArgs{QStringLiteral("-c"),
                              QStringLiteral("for a do set -- \"$@\" \"$(printf '%b' \"$a\")\"; "
                                             "shift; done; exec \"$ORVA\" \"$@\""),
                              QStringLiteral("orva")};
        for (const QByteArray& arg : args) {
            QString escaped;
            for (const char byte : arg) {
                const auto code = static_cast<unsigned char>(byte);
                escaped += code >= 0x80 || code == '\\'
                               ? QStringLiteral("\\0%1").arg(code, 3, 8, QChar(u'0'))
                               : QString(QChar(code));
            }
            shellArgs += escaped;
        }
        return run(shellArgs, environment + QStringList{QStringLiteral("ORVA=") + ORVA_PROGRAM},
                   QStringLiteral("/bin/sh"));
    }

private:
    static OrvaRun finish(QProcess& process)
    {
        OrvaRun result;
        if (!process.waitForFinished(60000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
};
