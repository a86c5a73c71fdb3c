#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace orva::cli {

enum ExitCode : int {
    Done = 0,     // the operation was done
    Failed = 1,   // the operation failed; its message is on standard error
    Usage = 2,    // the command line was not understood; the usage is on standard error
    Declined = 3, // not done because the target exists and replacing was not asked for
};

// A command's arguments: positional ones taken as typed (empty ones included) and options.
// "--" ends the options; everything after it is positional.
class Arguments {
public:
    // `valueOptions` take the next argument as their value; `flags` take none. Returns nothing
    // when an unknown option or a value option without value is met, `problem` then saying why.
    static std::optional<Arguments> parse(const QStringList& args,
                                          const QSet<QString>& valueOptions,
                                          const QSet<QString>& flags, QString& problem);

    const QStringList& positional() const { return m_positional; }
    bool has(const QString& flag) const { return m_flags.contains(flag); }
    std::optional<QString> value(const QString& option) const;

private:
    QStringList m_positional;
    QSet<QString> m_flags;
    QHash<QString, QString> m_values;
};

// Standard output and standard error as UTF-8 text.
struct Console {
    QTextStream out;
    QTextStream err;
    Console();

    // Writes a message on standard error after the program's name, as "orva: message".
    void error(const QString& message);
    // Writes what was wrong with the command line, and where its usage is told: "orva: problem"
    // (or "orva: COMMAND: problem") and "Try 'orva --help'." (or "orva COMMAND --help").
    void usageError(const QString& problem, const QString& command = QString());
};

// The usage of the program as a whole.
QString usageText();
// The usage of one command; nothing for a name that is no command.
std::optional<QString> commandUsageText(const QString& command);
// True when --help stands among a command's arguments, before any "--".
bool asksForHelp(const QStringList& args);

} // namespace orva::cli
