/*
 * Data-driven Qt tests that fix how programFolder and fileNamePart split a path at its last
 * separator. They cover drive-letter and UNC paths written with backslashes and colons, and
 * slash-separated POSIX paths. Each _data slot lays out rows of input and expected result, and the
 * matching slot fetches one row at a time and compares the function's output with it.
 */
#include "platform/PathRules.h"

#include <QTest>

using namespace orva;

class TestPathRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programFolder_cutsAfterLastSeparator_data();
    void programFolder_cutsAfterLastSeparator();
    void fileNamePart_takesWhatFollowsLastSeparator_data();
    void fileNamePart_takesWhatFollowsLastSeparator();
};

void TestPathRules::programFolder_cutsAfterLastSeparator_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::newRow("windows folder") << "C:\\Tools\\Data\\prog.exe"
                                    << "C:\\Tools\\Data";
    // A drive root keeps its separator, so "C:\\prog.exe" gives "C:\\" and not "C:". A deeper
    // folder, as in the row above, drops the separator it ends at.
    QTest::newRow("windows drive root") << "C:\\prog.exe"
                                        << "C:\\";
    QTest::newRow("unc share") << "\\\\server\\share\\prog.exe"
                               << "\\\\server\\share";
    // With no backslash, the colon after the drive letter is the cut point, so only "C:" remains.
    QTest::newRow("drive without folder") << "C:prog.exe"
                                          << "C:";
    // With no separator at all, the folder is the empty string.
    QTest::newRow("no separator") << "prog.exe"
                                  << "";
    // Here the result keeps both backslashes of the doubled separator, whereas the single
    // backslash before the name in the first row is dropped.
    QTest::newRow("doubled separator kept") << "C:\\Tools\\\\prog.exe"
                                            << "C:\\Tools\\\\";
    QTest::newRow("posix folder") << "/usr/local/bin/orvamgr"
                                  << "/usr/local/bin";
    QTest::newRow("posix root") << "/orvamgr"
                                << "/";
    // The colon here, and the backslash in the next row, sit before the final slash, so the folder
    // still ends at that slash.
    QTest::newRow("posix colon in folder") << "/home/u/a:b/orvamgr"
                                           << "/home/u/a:b";
    QTest::newRow("posix backslash in folder") << "/home/u/a\\b/orvamgr"
                                               << "/home/u/a\\b";
}

void TestPathRules::programFolder_cutsAfterLastSeparator()
{
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QCOMPARE(programFolder(program), folder);
}

void TestPathRules::fileNamePart_takesWhatFollowsLastSeparator_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("windows path") << "C:\\Data\\Jan.dat"
                                  << "Jan.dat";
    // A drive colon with no backslash after it counts as the separator, so the name is what
    // follows it.
    QTest::newRow("drive and name") << "C:Jan.dat"
                                    << "Jan.dat";
    QTest::newRow("ends in backslash") << "C:\\Data\\"
                                       << "";
    // A path that ends in a separator, or in a drive colon, has an empty name.
    QTest::newRow("ends in colon") << "C:"
                                   << "";
    QTest::newRow("bare name") << "Jan.dat"
                               << "Jan.dat";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("posix path") << "/home/u/data/Jan.dat"
                                << "Jan.dat";
    // In this POSIX path a colon after the last slash stays part of the name, unlike the drive
    // colon in "C:Jan.dat".
    QTest::newRow("posix name with colon") << "/home/u/a:b.dat"
                                           << "a:b.dat";
    QTest::newRow("posix ends in slash") << "/home/u/"
                                         << "";
    QTest::newRow("relative posix path") << "data/Jan.dat"
                                         << "Jan.dat";
    // Non-ASCII letters in the folder and the name come through unchanged.
    QTest::newRow("accented name") << "C:\\Données\\Fév.dat"
                                   << "Fév.dat";
}

void TestPathRules::fileNamePart_takesWhatFollowsLastSeparator()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(fileNamePart(path), name);
}

QTEST_GUILESS_MAIN(TestPathRules)
#include "tst_pathrules.moc"
