// Fuzzes the expand copy of the copy-file component: any bytes as the source file, above all
// mutated SZDD files (the format of MS-DOS COMPRESS.EXE).
//
// Invariants:
//   - a copy that succeeds is the source unchanged (a source not in the format), or exactly as
//     long as the SZDD header says (SZDD or its QBasic variant);
//   - a copy that fails leaves no file: neither the destination nor a temporary file;
//   - the source is never changed.

#include "components/QuorinCopyFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace orva;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "expand copy fuzz: %s\n", what);
        std::abort();
    }
}

QString workFolder()
{
    static QTemporaryDir dir(qEnvironmentVariable("ORVA_FUZZ_DIR", QStringLiteral("/dev/shm")) +
                             QStringLiteral("/orva-expand-XXXXXX"));
    static const QString path = dir.isValid() ? dir.path() : QDir::tempPath();
    return path;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 littleEndian32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// The expanded length that the header gives, or nothing for a source not in either format.
std::optional<qint64> headerLength(const QByteArray& source)
{
    static const QByteArray szdd("SZDD\x88\xf0\x27\x33", 8);
    static const QByteArray qbasic("SZ \x88\xf0\x27\x33\xd1", 8);
    if (source.startsWith(szdd) && source.size() >= 14)
        return littleEndian32(source, 10);
    if (source.startsWith(qbasic) && source.size() >= 12)
        return littleEndian32(source, 8);
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray source(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = workFolder();
    const QString sourcePath = folder + QStringLiteral("/packed.dat");
    const QString copyFolder = folder + QStringLiteral("/copies");
    const QString copyPath = copyFolder + QStringLiteral("/unpacked.dat");
    QDir(copyFolder).removeRecursively();
    QDir().mkpath(copyFolder);
    QFile file(sourcePath);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(source) == source.size(),
          "cannot write the source for the fuzz run");
    file.close();

    TQuorinCopyFile copy;
    copy.setCopyMode(TQuorinCopyFile::cmExpand);
    copy.setSourceFile(sourcePath);
    copy.setDestinationFile(copyPath);
    const bool copied = copy.DoCopy();

    check(readBytes(sourcePath) == source, "the source changed");
    const QStringList left =
        QDir(copyFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!copied) {
        check(copy.LastError() == TQuorinCopyFile::CopyFailed, "a failed copy gave another code");
        check(left.isEmpty(), "a failed copy left a file");
        return 0;
    }
    check(copy.LastError() == TQuorinCopyFile::Copied, "a copy made gave another code");
    check(left == QStringList{QStringLiteral("unpacked.dat")}, "a copy left another file");
    const QByteArray result = readBytes(copyPath);
    const std::optional<qint64> length = headerLength(source);
    check(result == source || (length && result.size() == *length),
          "a copy is neither the source nor of the header's length");
    return 0;
}
