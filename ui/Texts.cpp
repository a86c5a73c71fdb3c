/*
 * Returns the fixed English texts of the window, its help window and the button hints. Only the
 * help messages and the drop report are built from arguments, with %1 and %2 filled by successive
 * arg calls.
 */
#include "ui/Texts.h"

namespace orva::texts {

QString mainWindowCaption()
{
    return QStringLiteral("ORVA File Manager - Version 1.01");
}

QString noResultFolder()
{
    return QStringLiteral("(no folder)");
}

QString helpWindowTitle()
{
    return QStringLiteral("ORVA File Manager Help");
}

QString helpContentsButton()
{
    return QStringLiteral("&Contents");
}

QString helpBackButton()
{
    return QStringLiteral("&Back");
}

QString helpFileMissing(const QString& helpFile)
{
    return QStringLiteral("Cannot find the help file %1. Help is not available.").arg(helpFile);
}

QString helpTopicMissing(const QString& helpFile, int context)
{
    return QStringLiteral("The help file %1 has no topic %2.").arg(helpFile).arg(context);
}

QString droppedFilesImported(const QStringList& imported, const QStringList& notImported)
{
    // Example: imported {a, b} and notImported {c} give "Imported: a, b." then a new line and "Not
    // imported: c.". With both lists empty, the text is "No file was imported." alone.
    QString text = imported.isEmpty()
                       ? QStringLiteral("No file was imported.")
                       : QStringLiteral("Imported: ") + imported.join(QStringLiteral(", ")) + u'.';
    if (!notImported.isEmpty())
        text += QStringLiteral("\nNot imported: ") + notImported.join(QStringLiteral(", ")) + u'.';
    return text;
}

QString browseHint()
{
    return QStringLiteral("Choose the source file");
}

QString selectHint()
{
    return QStringLiteral("Select file(s)");
}

QString deselectHint()
{
    return QStringLiteral("Deselect file(s)");
}

} // namespace orva::texts
