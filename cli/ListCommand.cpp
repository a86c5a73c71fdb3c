/*
 * Prints the rows of the imported or combined folder as tab-separated lines or as an indented JSON
 * array. listCommand checks that exactly one positional word names a folder, asks Listings for
 * that folder's rows, and hands them to printTable or printJson. A description column or key is
 * written only for the imported folder.
 */
#include "cli/Commands.h"
#include "core/Listing.h"
#include "platform/FileNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace orva::cli {

namespace {

// A field of a tab-separated line: backslash, tab and line breaks written as escapes, so that
// every row stays one line of exactly its fields.
QString field(const QString& text)
{
    // When no character needs escaping, the text is returned as it is and no copy is built.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\\' || c == u'\t' || c == u'\n' || c == u'\r';
    });
    if (plain)
        return text;
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        // The backslash is escaped too, so a field holding a literal backslash followed by t is
        // written as three characters and can never be read back as a tab.
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void printTable(QTextStream& out, const std::vector<FileRow>& rows, bool withDescription)
{
    for (const FileRow& row : rows) {
        // Only the date and the description go through field; the name passes through
        // displayFileName and sizeText is written as it is.
        out << displayFileName(row.name) << u'\t' << field(row.dateText) << u'\t' << row.sizeText;
        if (withDescription)
            out << u'\t' << field(row.description);
        out << u'\n';
    }
}

void printJson(QTextStream& out, const std::vector<FileRow>& rows, bool withDescription)
{
    QJsonArray array;
    for (const FileRow& row : rows) {
        // QJsonValue keeps numbers as doubles, so the size is converted to one.
        QJsonObject object{{QStringLiteral("name"), displayFileName(row.name)},
                           {QStringLiteral("date"), row.dateText},
                           {QStringLiteral("size"), double(row.size)}};
        if (withDescription)
            object.insert(QStringLiteral("description"), row.description);
        array.append(object);
    }
    out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace

int listCommand(CommandContext& context)
{
    QString problem;
    const auto args = Arguments::parse(context.args, {}, {QStringLiteral("--json")}, problem);
    // A parse failure and a wrong count of positional words both end here; the parser's own
    // problem text is shown only when parsing itself failed.
    if (!args || args->positional().size() != 1) {
        context.usageError(args ? QStringLiteral("needs imported or combined") : problem);
        return Usage;
    }
    const QString which = args->positional().front();
    if (which != u"imported" && which != u"combined") {
        context.usageError(QStringLiteral("needs imported or combined, not %1").arg(which));
        return Usage;
    }
    // Descriptions belong to imported files only, so this flag also decides whether they are
    // printed.
    const bool imported = which == u"imported";
    const Listings listings(context.workspace);
    const std::vector<FileRow> rows = imported ? listings.imported() : listings.combined();
    if (args->has(QStringLiteral("--json")))
        printJson(context.console.out, rows, imported);
    else
        printTable(context.console.out, rows, imported);
    return Done;
}

} // namespace orva::cli
