/*
 * Checks the help window against the help file given at build time. Each context number must open
 * its topic alone under the expected heading, and each topic must hold the text of the messages a
 * user meets in that step. A missing file or topic must be reported inside the window itself, with
 * the current topic set to -1. Topic links build a history that Back walks in reverse, and
 * Contents returns to topic 0. Each test builds a HelpViewer beside a plain owner widget, calls
 * showTopic, then reads back currentTopic, shownText or the window's buttons.
 */
#include "UiTestSupport.h"
#include "ui/HelpViewer.h"
#include "ui/ObjectNames.h"
#include "ui/Texts.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

using orva::HelpViewer;

namespace {

// The path comes from the ORVA_HELP_SOURCE macro defined for the build, so every test reads the
// same help source.
const QString shippedHelpFile = QStringLiteral(ORVA_HELP_SOURCE);

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void shippedHelpFile_opensEachTopicAlone_data();
    void shippedHelpFile_opensEachTopicAlone();
    void shippedHelpFile_explainsTheMessages_data();
    void shippedHelpFile_explainsTheMessages();
    void missingFileOrTopic_isReportedInTheWindow_data();
    void missingFileOrTopic_isReportedInTheWindow();
    void topicLink_opensTopic_backReturns();
};

void TestHelp::initTestCase()
{
    quietOffscreenWarnings();
}

void TestHelp::shippedHelpFile_opensEachTopicAlone_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("heading");
    QTest::newRow("0") << 0 << "ORVA File Manager";
    QTest::newRow("1") << 1 << "Step 1: Gather Data Files";
    QTest::newRow("2") << 2 << "Step 2: Select Files";
    QTest::newRow("3") << 3 << "Step 3: Combine Data Files";
}

void TestHelp::shippedHelpFile_opensEachTopicAlone()
{
    QFETCH(int, context);
    QFETCH(QString, heading);
    // Declared before help, so help goes out of scope first and owner is destroyed last.
    QWidget owner;
    HelpViewer help(&owner);
    help.showTopic(shippedHelpFile, context);
    QVERIFY(help.isVisible());
    QCOMPARE(help.currentTopic(), context);
    const QString text = help.shownText();
    // The text up to the first newline must be exactly the heading, e.g. "Step 2: Select Files"
    // for context 2.
    QCOMPARE(text.section(u'\n', 0, 0), heading);
    // One topic at a time: no other topic's heading is shown.
    for (const char* other : {"Step 1: Gather Data Files\n", "Step 2: Select Files\n",
                              "Step 3: Combine Data Files\n"}) {
        // Each literal ends in a newline so that only a heading line matches, not a mention of the
        // step inside a sentence; trimmed() drops it to skip the open topic's own heading, and for
        // context 0 none is skipped.
        if (QString::fromUtf8(other).trimmed() != heading)
            QVERIFY2(!text.contains(QString::fromUtf8(other)), other);
    }
}

void TestHelp::shippedHelpFile_explainsTheMessages_data()
{
    // Each row pairs a topic with a message expected in it; the message is looked for as a
    // substring, so a fragment such as "Unable to write to" also matches a longer sentence.
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder in the way") << 0 << "I/O error 183.";
    QTest::newRow("folder read-only") << 0 << "File access denied.";
    QTest::newRow("no name") << 1 << "Sorry! No source file specified.";
    QTest::newRow("import replace") << 1 << "The file NAME already exists. Replace existing file?";
    QTest::newRow("store") << 1 << "Unable to write to";
    QTest::newRow("delete question") << 1 << "Delete file NAME, are you sure?";
    QTest::newRow("delete failed") << 1 << "Sorry! Could not delete the file.";
    QTest::newRow("rename failed") << 1 << "Sorry! Rename operation failed!";
    QTest::newRow("copy failed") << 1 << "Copy failed!";
    QTest::newRow("combine replace") << 3 << "File already exists! Replace?";
    QTest::newRow("combine done") << 3 << "Operation Complete!";
    QTest::newRow("input gone") << 3 << "File not found.";
    QTest::newRow("disk full") << 3 << "I/O error 112.";
}

void TestHelp::shippedHelpFile_explainsTheMessages()
{
    QFETCH(int, context);
    QFETCH(QString, message);
    QWidget owner;
    HelpViewer help(&owner);
    help.showTopic(shippedHelpFile, context);
    QVERIFY2(help.shownText().contains(message), qPrintable(message));
}

void TestHelp::missingFileOrTopic_isReportedInTheWindow_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<int>("context");
    QTest::newRow("no help file") << false << 0;
    // The help file is present here, but the first data table lists only contexts 0 to 3, and 7 is
    // asked for.
    QTest::newRow("no such topic") << true << 7;
}

void TestHelp::missingFileOrTopic_isReportedInTheWindow()
{
    QFETCH(bool, fileThere);
    QFETCH(int, context);
    TestFolder folder;
    // A fresh test folder, so the "no help file" row finds nothing at this path; the other row
    // copies the help source in under that name.
    const QString path = folder.filePath(QStringLiteral("ORVAMAN.HLP"));
    if (fileThere)
        QVERIFY(QFile::copy(shippedHelpFile, path));
    QWidget owner;
    HelpViewer help(&owner);
    help.showTopic(path, context);
    QVERIFY(help.isVisible());
    // Neither failure leaves a topic open, and the whole shown text is the matching text from
    // texts, built from the path and, for a missing topic, the context.
    QCOMPARE(help.currentTopic(), -1);
    QCOMPARE(help.shownText(), fileThere ? orva::texts::helpTopicMissing(path, context)
                                         : orva::texts::helpFileMissing(path));
}

void TestHelp::topicLink_opensTopic_backReturns()
{
    QWidget owner;
    HelpViewer help(&owner);
    help.showTopic(shippedHelpFile, 0);
    auto* browser = help.findChild<QTextBrowser*>(orva::objectNames::helpWindow::text);
    auto* back = help.findChild<QPushButton*>(orva::objectNames::helpWindow::backButton);
    // Only one topic has been opened, so there is nothing to go back to.
    QVERIFY(!back->isEnabled());
    // Emitting anchorClicked does what a click on the link would; "#topic2" opens topic 2 and
    // pushes topic 0 onto the history.
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("#topic2")));
    QCOMPARE(help.currentTopic(), 2);
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("#topic3")));
    QCOMPARE(help.currentTopic(), 3);
    // Back pops one step at a time, 3 to 2 to 0, and is disabled again once the first topic is
    // reached.
    back->click();
    QCOMPARE(help.currentTopic(), 2);
    back->click();
    QCOMPARE(help.currentTopic(), 0);
    QVERIFY(!back->isEnabled());
    // Contents goes to topic 0; the viewer is already there, and it stays.
    help.findChild<QPushButton*>(orva::objectNames::helpWindow::contentsButton)->click();
    QCOMPARE(help.currentTopic(), 0);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
