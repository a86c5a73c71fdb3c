#include "cli/Commands.h"
#include "components/QuorinCopyFile.h"
#include "core/DescriptionStore.h"
#include "core/Messages.h"
#include "core/StoredFiles.h"
#include "core/UserError.h"

namespace orva::cli {

namespace {

// The folder named by "imported" or "combined"; nothing (after printing the usage) otherwise.
std::optional<StoredFiles::Folder> folderArgument(CommandContext& context, const QString& word)
{
    if (word == u"imported")
        return StoredFiles::Folder::Imported;
    if (word == u"combined")
        return StoredFiles::Folder::Combined;
    context.console.err << QStringLiteral("orva: expected imported or combined, not %1\n").arg(word)
                        << usageText();
    return std::nullopt;
}

} // namespace

// orva describe NAME TEXT
int describeCommand(CommandContext& context)
{
    const auto args = parseCommandArguments(context, {}, {}, 2, 2);
    if (!args)
        return Usage;
    const QString name = args->positional().at(0);
    const StoredFiles imported(context.workspace, StoredFiles::Folder::Imported);
    if (!imported.holds(name))
        throw UserError(messages::noSuchFile(name));
    imported.describe(name, args->positional().at(1));
    return Done;
}

// orva rename imported|combined OLD NEW
int renameCommand(CommandContext& context)
{
    const auto args = parseCommandArguments(context, {}, {}, 3, 3);
    if (!args)
        return Usage;
    const auto folder = folderArgument(context, args->positional().at(0));
    if (!folder)
        return Usage;
    const QString oldName = args->positional().at(1);
    // The description moves with the file, whole, as its row would carry it.
    const QString description = *folder == StoredFiles::Folder::Imported
                                    ? DescriptionStore(context.workspace.storePath()).read(oldName)
                                    : QString();
    StoredFiles(context.workspace, *folder).rename(oldName, args->positional().at(2), description);
    return Done;
}

// orva delete imported|combined NAME
int deleteCommand(CommandContext& context)
{
    const auto args = parseCommandArguments(context, {}, {}, 2, 2);
    if (!args)
        return Usage;
    const auto folder = folderArgument(context, args->positional().at(0));
    if (!folder)
        return Usage;
    StoredFiles(context.workspace, *folder).remove(args->positional().at(1));
    return Done;
}

} // namespace orva::cli

namespace orva::cli {

// orva save imported|combined NAME DEST
int saveCommand(CommandContext& context)
{
    const auto args = parseCommandArguments(context, {}, {}, 3, 3);
    if (!args)
        return Usage;
    const auto folder = folderArgument(context, args->positional().at(0));
    if (!folder)
        return Usage;
    const StoredFiles files(context.workspace, *folder);
    const QString name = args->positional().at(1);
    // As is, without the time and permission bits, and never over an existing file.
    TQuorinCopyFile copy;
    copy.setSourceFile(files.path(name));
    copy.setDestinationFile(args->positional().at(2));
    if (!files.holds(name) || !copy.DoCopy()) {
        context.console.err << messages::copyFailed() << u'\n';
        return Failed;
    }
    return Done;
}

} // namespace orva::cli
