#include "cli/Commands.h"
#include "components/QuorinCopyFile.h"

namespace orva::cli {

int copyCommand(CommandContext& context)
{
    QString problem;
    const QString expand = QStringLiteral("--expand");
    const QString sameAttributes = QStringLiteral("--same-attributes");
    const auto args = Arguments::parse(context.args, {}, {expand, sameAttributes}, problem);
    if (!args || args->positional().size() != 2) {
        context.console.err << (args ? QStringLiteral("copy needs a source and a destination")
                                     : problem)
                            << u'\n' << usageText();
        return Usage;
    }
    // Empty names are passed on as they are: the component's own checks answer them.
    TQuorinCopyFile copyFile;
    copyFile.setSourceFile(args->positional().at(0));
    copyFile.setDestinationFile(args->positional().at(1));
    copyFile.setCopyMode(args->has(expand) ? TQuorinCopyFile::cmExpand : TQuorinCopyFile::cmAsIs);
    copyFile.setSameAttributes(args->has(sameAttributes));
    if (copyFile.DoCopy())
        return Done;
    context.console.err << "LastError " << copyFile.LastError() << u'\n';
    return Failed;
}

} // namespace orva::cli
