#include "cli/CommandWork.h"
#include "cli/Commands.h"
#include "components/QuorinCopyFile.h"

namespace orva::cli {

// orva copy SOURCE DEST [--expand] [--same-attributes] [--quiet]
int copyCommand(CommandContext& context)
{
    const QString expand = QStringLiteral("--expand");
    const QString sameAttributes = QStringLiteral("--same-attributes");
    const QString quiet = QStringLiteral("--quiet");
    const auto args = parseCommandArguments(context, {}, {expand, sameAttributes, quiet}, 2, 2);
    if (!args)
        return Usage;
    // Empty names are passed on as they are: the component's own checks answer them.
    TQuorinCopyFile copyFile;
    copyFile.setSourceFile(args->positional().at(0));
    copyFile.setDestinationFile(args->positional().at(1));
    copyFile.setCopyMode(args->has(expand) ? TQuorinCopyFile::cmExpand : TQuorinCopyFile::cmAsIs);
    copyFile.setSameAttributes(args->has(sameAttributes));
    if (copyWithProgress(copyFile, args->has(quiet)))
        return Done;
    context.console.error(QStringLiteral("LastError %1").arg(copyFile.LastError()));
    return Failed;
}

} // namespace orva::cli
