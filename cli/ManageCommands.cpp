#include "cli/CommandWork.h"
#include "cli/Commands.h"
#include "components/QuorinCopyFile.h"
#include "core/DescriptionStore.h"
#include "core/Messages.h"
#include "core/StoredFiles.h"
#include "core/UserError.h"

namespace orva::cli {

namespace {

// A command on a file of one folder: "imported" or "combined", then `names` more arguments.
struct FolderCommand {
    StoredFiles files;
    bool imported;
    QStringList names;
    bool quiet = false;
};

// The command's folder and names; nothing (after printing why and the usage) on a usage error.
std::optional<FolderCommand> parseFolderCommand(CommandContext& context, qsizetype names,
                                                const QSet<QString>& flags = {})
{
    const auto args = parseCommandArguments(context, {}, flags, names + 1, names + 1);
    if (!args)
        return std::nullopt;
    const QString word = args->positional().front();
    if (word != u"imported" && word != u"combined") {
        context.usageError(QStringLiteral("needs imported or combined, not %1").arg(word));
        return std::nullopt;
    }
    const bool imported = word == u"imported";
    return FolderCommand{StoredFiles(context.workspace, imported ? StoredFiles::Folder::Imported
                                                                 : StoredFiles::Folder::Combined),
                         imported, args->positional().mid(1), args->has(QStringLiteral("--quiet"))};
}

} // namespace

// orva describe NAME TEXT
int describeCommand(CommandContext& context)
{
    const auto args = parseCommandArguments(context, {}, {}, 2, 2);
    if (!args)
        return Usage;
    const StoredFiles imported(context.workspace, StoredFiles::Folder::Imported);
    imported.describe(args->positional().at(0), args->positional().at(1));
    return Done;
}

// orva rename imported|combined OLD NEW
int renameCommand(CommandContext& context)
{
    const auto command = parseFolderCommand(context, 2);
    if (!command)
        return Usage;
    const QString oldName = command->names.at(0);
    // The description moves with the file, whole, as its row would carry it.
    const QString description = command->imported
                                    ? DescriptionStore(context.workspace.storePath()).read(oldName)
                                    : QString();
    command->files.rename(oldName, command->names.at(1), description);
    return Done;
}

// orva delete imported|combined NAME
int deleteCommand(CommandContext& context)
{
    const auto command = parseFolderCommand(context, 1);
    if (!command)
        return Usage;
    command->files.remove(command->names.at(0));
    return Done;
}

// orva save imported|combined NAME DEST [--quiet]
int saveCommand(CommandContext& context)
{
    const QString quiet = QStringLiteral("--quiet");
    const auto command = parseFolderCommand(context, 2, {quiet});
    if (!command)
        return Usage;
    const std::optional<QString> name = command->files.heldName(command->names.at(0));
    // As is, without the time and permission bits, and never over an existing file.
    TQuorinCopyFile copy;
    copy.setSourceFile(command->files.path(name.value_or(QString())));
    copy.setDestinationFile(command->names.at(1));
    if (!name || !copyWithProgress(copy, command->quiet)) {
        context.console.error(messages::copyFailed());
        return Failed;
    }
    return Done;
}

} // namespace orva::cli
