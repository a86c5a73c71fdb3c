#include "cli/CommandLine.h"

#include <cstdio>

namespace orva::cli {

std::optional<Arguments> Arguments::parse(const QStringList& args,
                                          const QSet<QString>& valueOptions,
                                          const QSet<QString>& flags, QString& problem)
{
    Arguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == u"--") {
            parsed.m_positional += args.mid(i + 1);
            break;
        }
        if (!arg.startsWith(u"--") || arg.size() == 2) {
            parsed.m_positional += arg;
            continue;
        }
        if (flags.contains(arg)) {
            parsed.m_flags.insert(arg);
        } else if (valueOptions.contains(arg)) {
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("option %1 needs a value").arg(arg);
                return std::nullopt;
            }
            parsed.m_values.insert(arg, args.at(++i));
        } else {
            problem = QStringLiteral("unknown option %1").arg(arg);
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<QString> Arguments::value(const QString& option) const
{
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

QString usageText()
{
    return QStringLiteral(
        "Usage: orva [--workspace DIR] COMMAND [ARGUMENTS]\n"
        "\n"
        "Works on the workspace of ORVA File Manager: the Import and Export folders and the\n"
        "description store ORVAMGR.INI in the program's folder, or in DIR when given.\n"
        "\n"
        "Commands:\n"
        "  list imported|combined [--json]   list the Import or the Export folder\n"
        "  import SOURCE [--as NAME] [--description TEXT] [--replace]\n"
        "                                    copy a data file into the Import folder\n"
        "  combine RESULT [NAME ...] [--replace]\n"
        "                                    combine imported files, in name order, into\n"
        "                                    the result file RESULT in the Export folder\n"
        "  describe NAME TEXT                give an imported file a new description\n"
        "  rename imported|combined OLD NEW  rename a file where it lies\n"
        "  delete imported|combined NAME     delete a file\n"
        "  save imported|combined NAME DEST  save a copy of a file as DEST (never over a file)\n"
        "  copy SOURCE DEST [--expand] [--same-attributes]\n"
        "                                    copy SOURCE to the new file DEST, never over an\n"
        "                                    existing one; --expand expands an SZDD-compressed\n"
        "                                    source, --same-attributes keeps its last-write\n"
        "                                    time and permission bits; a failed copy prints\n"
        "                                    \"LastError N\" (N from 1 to 6)\n"
        "\n"
        "Options:\n"
        "  --workspace DIR   use DIR as the program's folder\n"
        "  --help            show this text\n"
        "  --version         show the version\n"
        "\n"
        "Exit codes: 0 done, 1 the operation failed, 2 usage error,\n"
        "3 not done because the target exists (give --replace to replace it).\n");
}

} // namespace orva::cli
