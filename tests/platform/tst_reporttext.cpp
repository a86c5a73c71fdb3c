/*
 * Data-driven Qt tests for the texts shown to the user on failure. exceptionReportText may close a
 * message with a period depending on its last character, and applicationTitle turns a program file
 * name into a title. ioErrorMessage and IoError map numeric I/O codes and errno values to fixed
 * messages. The code table is checked both through ioErrorMessage and through IoError::fromCode so
 * the two give the same text, and fromErrno is checked for the code it picks as well as for the
 * text that code yields.
 */
#include "platform/IoError.h"
#include "platform/ReportText.h"

#include <QTest>
#include <cerrno>

using namespace orva;

class TestReportText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exceptionReportText_appendsPeriodAfterHigherCharacter_data();
    void exceptionReportText_appendsPeriodAfterHigherCharacter();
    void applicationTitle_cutsAtFirstDotAndLowersTheRest_data();
    void applicationTitle_cutsAtFirstDotAndLowersTheRest();
    void ioErrorMessage_followsCodeTable_data();
    void ioErrorMessage_followsCodeTable();
    void fromErrno_mapsSystemErrors_data();
    void fromErrno_mapsSystemErrors();
    void fromErrno_missingFolderOnPath_isInvalidFilename();
};

void TestReportText::exceptionReportText_appendsPeriodAfterHigherCharacter_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("report");
    QTest::newRow("letter") << "File not found"
                            << "File not found.";
    QTest::newRow("digit") << "I/O error 183"
                           << "I/O error 183.";
    QTest::newRow("path") << "Unable to write to /w/ORVAMGR.INI"
                          << "Unable to write to /w/ORVAMGR.INI.";
    QTest::newRow("period") << "Done."
                            << "Done.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    // '/' comes right after '.' in ASCII and gains a period. The rows for '.', '-', ',' and '!',
    // all at or below '.', leave the message as it is.
    QTest::newRow("slash") << "a/"
                           << "a/.";
    // A non-ASCII last letter also gets the period.
    QTest::newRow("accented") << "Fehler ä"
                              << "Fehler ä.";
    // An empty message stays empty rather than becoming a lone period.
    QTest::newRow("empty") << ""
                           << "";
}

void TestReportText::exceptionReportText_appendsPeriodAfterHigherCharacter()
{
    QFETCH(QString, message);
    QFETCH(QString, report);
    QCOMPARE(exceptionReportText(message), report);
}

void TestReportText::applicationTitle_cutsAtFirstDotAndLowersTheRest_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    // Everything from the first dot on is dropped, the first character is kept as it is, and the
    // rest is lowered: "ORVAMGR.EXE" becomes "O" plus "rvamgr".
    QTest::newRow("windows") << "ORVAMGR.EXE"
                             << "Orvamgr";
    // The cut is at the first dot, not the last, so only "MY" is left before lowering.
    QTest::newRow("two dots") << "MY.PROG.EXE"
                              << "My";
    QTest::newRow("no extension") << "orvamgr"
                                  << "orvamgr";
    // A lowercase first letter is not raised, so "oRVAMGR" ends up all lowercase.
    QTest::newRow("first kept as is") << "oRVAMGR"
                                      << "orvamgr";
    QTest::newRow("mixed") << "OrvaMgr.exe"
                           << "Orvamgr";
}

void TestReportText::applicationTitle_cutsAtFirstDotAndLowersTheRest()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(fileName), title);
}

void TestReportText::ioErrorMessage_followsCodeTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Codes 2 to 5, 100, 101 and 106 have their own words. The codes 32, 112 and 183 at the end of
    // the table have none and read as "I/O error" followed by the number.
    QTest::newRow("2") << 2 << "File not found";
    QTest::newRow("3") << 3 << "Invalid filename";
    QTest::newRow("4") << 4 << "Too many open files";
    QTest::newRow("5") << 5 << "File access denied";
    QTest::newRow("100") << 100 << "Read beyond end of file";
    QTest::newRow("101") << 101 << "Disk full";
    QTest::newRow("106") << 106 << "Invalid numeric input";
    QTest::newRow("32") << 32 << "I/O error 32";
    QTest::newRow("112") << 112 << "I/O error 112";
    QTest::newRow("183") << 183 << "I/O error 183";
}

void TestReportText::ioErrorMessage_followsCodeTable()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QCOMPARE(ioErrorMessage(code), message);
    // The same code must give the same text whether looked up directly or through an IoError.
    QCOMPARE(IoError::fromCode(code).message(), message);
}

void TestReportText::fromErrno_mapsSystemErrors_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Several errno values fold into one code: ENOTDIR and ENAMETOOLONG both become 3, EROFS and
    // EISDIR join EACCES at 5, and ENOSPC and EDQUOT share 112. EBUSY, ENOSPC and EEXIST land on
    // codes with no words of their own.
    QTest::newRow("ENOTDIR") << ENOTDIR << 3 << "Invalid filename";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << "Invalid filename";
    QTest::newRow("EMFILE") << EMFILE << 4 << "Too many open files";
    QTest::newRow("EACCES") << EACCES << 5 << "File access denied";
    QTest::newRow("EROFS") << EROFS << 5 << "File access denied";
    QTest::newRow("EISDIR") << EISDIR << 5 << "File access denied";
    QTest::newRow("EBUSY") << EBUSY << 32 << "I/O error 32";
    QTest::newRow("ENOSPC") << ENOSPC << 112 << "I/O error 112";
    QTest::newRow("EDQUOT") << EDQUOT << 112 << "I/O error 112";
    QTest::newRow("EEXIST") << EEXIST << 183 << "I/O error 183";
    // EIO has the number 5 on Linux, yet it is no access denial: it keeps its own text.
    QTest::newRow("EIO") << EIO << EIO << "I/O error 5";
}

void TestReportText::fromErrno_mapsSystemErrors()
{
    QFETCH(int, err);
    QFETCH(int, code);
    QFETCH(QString, message);
    // Every row uses the same existing folder, so only the errno differs between rows.
    const IoError error = IoError::fromErrno(err, QStringLiteral("/tmp/x"));
    QCOMPARE(error.code(), code);
    QCOMPARE(error.message(), message);
}

void TestReportText::fromErrno_missingFolderOnPath_isInvalidFilename()
{
    // ENOENT is split by the path. When the folder exists the file itself is missing and the code
    // is 2, but when a folder on the path is missing the code is 3, which reads as an invalid
    // filename.
    QCOMPARE(IoError::fromErrno(ENOENT, QStringLiteral("/tmp/no-such-file-here")).code(), 2);
    QCOMPARE(IoError::fromErrno(ENOENT, QStringLiteral("/no-such-folder-here/x")).code(), 3);
}

QTEST_GUILESS_MAIN(TestReportText)
#include "tst_reporttext.moc"
