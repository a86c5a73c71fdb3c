/*
 * Builds the user-facing texts of the workspace, description store, import, combine and
 * file-management operations from fixed English wording and the names passed in. Names are passed
 * through displayFileName before being quoted, except in deleteQuestion, which inserts the name as
 * given. systemErrorText turns an errno value into words.
 */
#include "core/Messages.h"

#include "core/HeldFiles.h"
#include "platform/FileNames.h"

#include <cerrno>
#include <cstring>

namespace orva::messages {

QString workspaceNotAFolder(const QString& folder)
{
    return QStringLiteral("The workspace %1 is not a folder.").arg(folder);
}

QString workspaceParentMissing(const QString& folder, const QString& parent)
{
    // Both names are substituted in one multi-argument arg() call, so a folder path holding text
    // such as %2 is not itself substituted.
    return QStringLiteral("The workspace folder %1 cannot be made: there is no folder %2.")
        .arg(folder, parent);
}

QString workspaceNotMade(const QString& folder, const QString& reason)
{
    return QStringLiteral("The workspace folder %1 cannot be made: %2.").arg(folder, reason);
}

QString noDataFolder()
{
    return QStringLiteral("The user's data folder is unknown: HOME is not set. Name a workspace "
                          "with --workspace DIR or ORVA_WORKSPACE.");
}

QString unableToWrite(const QString& storePath)
{
    return QStringLiteral("Unable to write to %1").arg(storePath);
}

QString storeBusy(const QString& storePath)
{
    return QStringLiteral(
               "Unable to write to %1: another program is writing to it. Please try again")
        .arg(storePath);
}

QString nameNotKept(const QString& name, StoreNameProblem problem)
{
    QString why;
    switch (problem) {
    case StoreNameProblem::NotUtf8:
        why = QStringLiteral("that is not valid UTF-8");
        break;
    case StoreNameProblem::HasEquals:
        why = QStringLiteral("that contains \"=\"");
        break;
    case StoreNameProblem::ReadsAsSection:
        why = QStringLiteral("that starts with \"[\"");
        break;
    case StoreNameProblem::None:
    // None and Other share the generic wording, so a message is still complete when no specific
    // problem was found.
    case StoreNameProblem::Other:
        why = QStringLiteral("like this one");
        break;
    }
    // One multi-argument arg() call fills both places, so a file name holding %2 stays as typed.
    return QStringLiteral("Sorry! The name \"%1\" cannot be used: the description store cannot "
                          "keep a name %2.")
        .arg(displayFileName(name), why);
}

QString noSourceFile()
{
    return QStringLiteral("Sorry! No source file specified.");
}

QString notAPlainFileName(const QString& name)
{
    return QStringLiteral("Sorry! \"%1\" is not a valid file name.").arg(displayFileName(name));
}

QString systemErrorText(int err)
{
    // EINVAL gets its own wording here; other codes use glibc's strerrordesc_np, which gives the
    // untranslated description or null for an unknown code, in which case the number is shown, as
    // in "error 999".
    if (err == EINVAL)
        return QStringLiteral("not a regular file");
    const char* text = ::strerrordesc_np(err);
    return text ? QString::fromUtf8(text) : QStringLiteral("error %1").arg(err);
}

QString importReplaceQuestion(const QString& name)
{
    return QStringLiteral("The file ") + asciiUpper(displayFileName(name)) +
           QStringLiteral(" already exists. Replace existing file?");
}

QString importFailed(const QString& reason)
{
    return QStringLiteral("Sorry! Could not import the file: %1.").arg(reason);
}

QString resultReplaceQuestion()
{
    return QStringLiteral("File already exists! Replace?");
}

QString operationComplete()
{
    return QStringLiteral("Operation Complete!");
}

QString copyFailed()
{
    return QStringLiteral("Copy failed!");
}

QString deleteQuestion(const QString& name)
{
    return QStringLiteral("Delete file ") + name + QStringLiteral(", are you sure?");
}

QString deleteFailed()
{
    return QStringLiteral("Sorry! Could not delete the file.");
}

QString renameFailed()
{
    return QStringLiteral("Sorry! Rename operation failed!");
}

QString noSuchFile(const QString& name)
{
    return QStringLiteral("Sorry! There is no file \"%1\".").arg(displayFileName(name));
}

} // namespace orva::messages
