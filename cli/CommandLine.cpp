/*
 * Parses command arguments into positional ones, flags and valued options, writes UTF-8 text and
 * errors to the console, and builds the usage texts from one table of command entries.
 * Arguments::parse walks the list once, left to right; Console::usageError builds on
 * Console::error; usageText lists every table entry through commandLine, and commandUsageText
 * looks one entry up by name for a command's own help. asksForHelp lets a command notice --help
 * before its arguments are parsed.
 */
#include "cli/CommandLine.h"

#include <array>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace orva::cli {

std::optional<Arguments> Arguments::parse(const QStringList& args,
                                          const QSet<QString>& valueOptions,
                                          const QSet<QString>& flags, QString& problem)
{
    // Options may stand anywhere among the positional arguments before "--".
    Arguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Everything after "--" is positional, even arguments that look like options; the "--"
        // itself is dropped.
        if (arg == u"--") {
            parsed.m_positional += args.mid(i + 1);
            break;
        }
        // Anything not starting with "--", such as "-x", a lone "-" or an empty string, is kept as
        // positional; short options are not recognized.
        if (!arg.startsWith(u"--") || arg.size() == 2) {
            parsed.m_positional += arg;
            continue;
        }
        // A flag given twice is stored once.
        if (flags.contains(arg)) {
            parsed.m_flags.insert(arg);
        } else if (valueOptions.contains(arg)) {
            // A value option as the last argument has no value to take, which is a problem rather
            // than an empty value.
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("option %1 needs a value").arg(arg);
                return std::nullopt;
            }
            // The value is always the next argument, even one starting with "--"; giving the
            // option again replaces the earlier value.
            parsed.m_values.insert(arg, args.at(++i));
        } else {
            // An unknown option ends parsing at once, and everything parsed so far is discarded.
            problem = QStringLiteral("unknown option %1").arg(arg);
            return std::nullopt;
        }
    }
    // With no arguments at all the result is still returned, with every part empty.
    return parsed;
}

std::optional<QString> Arguments::value(const QString& option) const
{
    // An option not given yields nothing, which differs from one given with an empty value.
    const auto it = m_values.constFind(option);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

Console::Console()
    : out(stdout)
    , err(stderr)
{
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
}

void Console::error(const QString& message)
{
    err << "orva: " << message << u'\n';
    // Flushed so the message is written out before the program goes on or exits.
    err.flush();
}

void Console::usageError(const QString& problem, const QString& command)
{
    // For example, problem "too few arguments" with command "combine" gives "orva: combine: too
    // few arguments" and then "Try 'orva combine --help'.".
    error(command.isEmpty() ? problem : command + QStringLiteral(": ") + problem);
    const QString help = command.isEmpty() ? QStringLiteral("--help") : command + " --help"_L1;
    err << "Try 'orva " << help << "'.\n";
}

namespace {

// One command's entry in the usage texts.
struct CommandHelp {
    // Matched exactly against the typed command in commandUsageText.
    QLatin1StringView name;
    QLatin1StringView arguments; // what follows the name
    QLatin1StringView summary;   // its line in the list of commands; "\n" breaks it
    QLatin1StringView details;   // what it does, with its options, for its own usage
};

// The order of the entries is the order of the list of commands in usageText.
const std::array commandHelps{
    CommandHelp{
        "list"_L1, "imported|combined [--json]"_L1, "list the Import or the Export folder"_L1,
        "Lists the Import folder (imported) or the Export folder (combined) in name order, one\n"
        "file a line: name, date, size and, for imported files, description, separated by\n"
        "tabs. A tab, line break or backslash inside a date or description is written \\t, \\n,\n"
        "\\r or \\\\; in a name, a backslash is written \\\\, and a control character or a byte\n"
        "that is not UTF-8 \\xHH (in --json output too).\n"
        "\n"
        "  --json   print an array of objects with name, date, size and description instead\n"_L1},
    CommandHelp{
        "import"_L1, "SOURCE... [--as NAME] [--description TEXT] [--replace] [--quiet]"_L1,
        "copy data files into the Import folder"_L1,
        "Copies each data file SOURCE into the Import folder, with its contents, permission\n"
        "bits and last-write time, and records its description. Several sources are imported\n"
        "one after the other, each under its own file name; one that fails or is declined\n"
        "does not stop the others, and the exit code is that of the worst outcome.\n"
        "\n"
        "  --as NAME            its name in the Import folder (by default SOURCE's file name);\n"
        "                       only with one SOURCE\n"
        "  --description TEXT   its one-line description (by default none)\n"
        "  --replace            replace a held file of that name, in any letter case; without\n"
        "                       it the import is not done and the exit code is 3\n"
        "  --quiet              show no progress line\n"_L1},
    CommandHelp{
        "combine"_L1, "RESULT [NAME ...] [--replace] [--quiet]"_L1,
        "combine imported files, in name order, into\nthe result file RESULT in the Export "
        "folder"_L1,
        "Appends the whole 872-byte records of the imported files NAME, in name order whatever\n"
        "the order given, into the file RESULT in the Export folder, and prints \"Operation\n"
        "Complete!\". A fragment shorter than a record at the end of an input is left out; with\n"
        "no NAME, RESULT is empty.\n"
        "\n"
        "  --replace   replace an existing RESULT; without it the combine is not done and the\n"
        "              exit code is 3\n"
        "  --quiet     show no progress line\n"_L1},
    CommandHelp{"describe"_L1, "NAME TEXT"_L1, "give an imported file a new description"_L1,
                "Gives the imported file NAME the description TEXT.\n"_L1},
    CommandHelp{
        "rename"_L1, "imported|combined OLD NEW"_L1, "rename a file where it lies"_L1,
        "Renames the imported or combined file OLD to NEW where it lies, never onto another\n"
        "file. An imported file's description moves with it.\n"_L1},
    CommandHelp{
        "delete"_L1, "imported|combined NAME"_L1, "delete a file"_L1,
        "Deletes the imported or combined file NAME. An imported file's description stays in\n"
        "the description store.\n"_L1},
    CommandHelp{
        "save"_L1, "imported|combined NAME DEST [--quiet]"_L1,
        "save a copy of a file as DEST (never over a file)"_L1,
        "Saves a copy of the imported or combined file NAME as DEST, never over an existing\n"
        "file (\"Copy failed!\").\n"
        "\n"
        "  --quiet   show no progress line\n"_L1},
    CommandHelp{
        "copy"_L1, "SOURCE DEST [--expand] [--same-attributes] [--quiet]"_L1,
        "copy SOURCE to the new file DEST, never over an\nexisting one"_L1,
        "Copies SOURCE to the new file DEST, never over an existing file. A failed copy leaves\n"
        "nothing behind and prints \"LastError N\": 1 SOURCE empty, 2 DEST empty, 3 the same\n"
        "name twice, 4 no file SOURCE, 5 DEST exists, 6 the copy itself failed (also a damaged\n"
        "compressed source).\n"
        "\n"
        "  --expand            expand a source compressed by MS-DOS COMPRESS.EXE or mscompress\n"
        "                      (SZDD); any other source is copied unchanged\n"
        "  --same-attributes   give the copy the source's last-write time and permission bits\n"
        "  --quiet             show no progress line\n"_L1},
    CommandHelp{"help"_L1, "[COMMAND]"_L1, "show this text, or the usage of COMMAND"_L1,
                "Shows the usage of the program, or of COMMAND.\n"_L1},
};

// A command's line in the list of commands: its synopsis, then its summary in a column of its
// own, below the synopsis when that is too wide for it.
QString commandLine(const CommandHelp& help)
{
    // The column where every summary starts.
    constexpr qsizetype column = 36;
    QString line = QStringLiteral("  ") + help.name + u' ' + help.arguments;
    // A synopsis shorter than 35 characters is padded to 36, leaving at least one space before the
    // summary; a longer one, such as import's, ends its line and the summary starts on the next
    // after 36 spaces. For example "  help [COMMAND]" has 16 characters and keeps its summary on
    // the same line.
    line = line.size() < column - 1 ? line.leftJustified(column)
                                    : line + u'\n' + QString(column, u' ');
    // Each "\n" in a summary is followed by 36 spaces, so continued lines, as in combine's and
    // copy's, stay in the column.
    return line + QString(help.summary).replace(u'\n', u'\n' + QString(column, u' ')) + u'\n';
}

} // namespace

QString usageText()
{
    QString text = QStringLiteral(
        "Usage: orva [--workspace DIR] COMMAND [ARGUMENTS]\n"
        "\n"
        "Works on the workspace of ORVA File Manager: its Import and Export folders and its\n"
        "description store ORVAMGR.INI.\n"
        "\n"
        "Commands:\n");
    // Each entry gives one line, or more when its synopsis is too wide or its summary holds a
    // "\n".
    for (const CommandHelp& help : commandHelps)
        text += commandLine(help);
    return text + QStringLiteral(
                      "\n"
                      "Options:\n"
                      "  --workspace DIR   use DIR as the workspace (made when missing, if its\n"
                      "                    parent folder exists)\n"
                      "  --help            show this text; COMMAND --help shows COMMAND's usage\n"
                      "  --version         show the version\n"
                      "\n"
                      "The workspace is DIR, else the folder named by the environment variable\n"
                      "ORVA_WORKSPACE, else the program's own folder when the help file\n"
                      "ORVAMAN.HLP lies beside the program (a build or a portable bundle), else\n"
                      "$XDG_DATA_HOME/orvamgr (by default ~/.local/share/orvamgr).\n"
                      "\n"
                      "Exit codes: 0 done, 1 the operation failed, 2 usage error,\n"
                      "3 not done because the target exists (give --replace to replace it),\n"
                      "130 or 143 stopped by SIGINT or SIGTERM, leaving everything as it was.\n"
                      "\n"
                      "import, combine, save and copy show a progress line on standard error\n"
                      "when it is a terminal and the work takes more than a second.\n");
}

std::optional<QString> commandUsageText(const QString& command)
{
    for (const CommandHelp& help : commandHelps) {
        // The name must match exactly, letter case included.
        if (help.name == command)
            return QStringLiteral("Usage: orva ") + help.name + u' ' + help.arguments +
                   QStringLiteral("\n\n") + help.details;
    }
    return std::nullopt;
}

bool asksForHelp(const QStringList& args)
{
    // Stops at "--", since after it "--help" is a positional argument, as Arguments::parse treats
    // it.
    for (const QString& arg : args) {
        if (arg == u"--")
            return false;
        if (arg == u"--help")
            return true;
    }
    return false;
}

} // namespace orva::cli
