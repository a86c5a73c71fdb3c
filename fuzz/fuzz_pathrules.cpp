// Fuzzes the path and name rules: the program's folder and the file-name part of any path
// (Windows-style or POSIX), the plain-name rule for names the user types, and the upper case of
// the import question.
//
// Input: a path or name, as UTF-8.
// Invariants:
//   - a path is its folder, at most one separator, and its file-name part, in that order; the
//     file-name part holds no separator;
//   - a plain file name is its own file-name part under any folder, keeps its bytes through the
//     file system's encoding, and stays plain in upper case;
//   - the upper case changes only the letters a to z.

#include "core/HeldFiles.h"
#include "platform/PathRules.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace orva;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "path rules fuzz: %s\n", what);
        std::abort();
    }
}

void checkSplit(const QString& path)
{
    const QString folder = programFolder(path);
    const QString name = fileNamePart(path);
    check(path.startsWith(folder), "the folder is not the start of the path");
    check(path.endsWith(name), "the file-name part is not the end of the path");
    for (QChar c : name)
        check(!isPathSeparator(c, path), "the file-name part holds a separator");
    const qsizetype between = path.size() - folder.size() - name.size();
    check(between == 0 || between == 1, "folder and name leave more than a separator between");
    if (between == 1)
        check(isPathSeparator(path.at(folder.size()), path), "folder and name split elsewhere");
}

void checkPlainName(const QString& name)
{
    if (!isPlainFileName(name))
        return;
    check(fileNamePart(QStringLiteral("/home/user/") + name) == name,
          "a plain name is not its own file-name part");
    check(programFolder(QStringLiteral("/home/user/") + name) == QStringLiteral("/home/user"),
          "a plain name changes the folder before it");
    check(QFile::decodeName(QFile::encodeName(name)) == name,
          "a plain name does not survive the file system's encoding");
    check(isPlainFileName(asciiUpper(name)), "a plain name is no longer plain in upper case");
}

void checkUpperCase(const QString& name)
{
    const QString upper = asciiUpper(name);
    check(upper.size() == name.size(), "upper case changed the length");
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool asciiLower = c >= u'a' && c <= u'z';
        check(asciiLower ? upper.at(i) == QChar(c.unicode() - 32) : upper.at(i) == c,
              "upper case changed a character other than a to z");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkSplit(text);
    checkSplit(QStringLiteral("/") + text);    // the same text as a POSIX path
    checkSplit(QStringLiteral("C:\\") + text); // and as a Windows path
    checkPlainName(text);
    checkUpperCase(text);
    return 0;
}
