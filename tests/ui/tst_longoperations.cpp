// Long operations in the window: they run while the window goes on taking events, show the bytes
// written, and stop with Cancel, Escape or the window's closing, leaving everything as before.
#include "WindowTest.h"
#include "common/FolderState.h"
#include "platform/DataCopy.h"
#include "platform/SysCalls.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstring>
#include <functional>

namespace {

QByteArray records(char fill, int count)
{
    QByteArray bytes(count * 872, fill);
    for (int i = 0; i < bytes.size(); i += 97)
        bytes[i] = char(i / 872);
    return bytes;
}

// Copies move 64 KiB a step and each step off the window's thread takes 10 ms longer, so that
// the copy of an input of 2 MiB takes about a third of a second.
struct SlowCopies {
    SlowCopies()
    {
        orva::setCopyStepForTests(64 << 10);
        orva::sys::setFaultHook([](const char* call) {
            const bool moving =
                std::strcmp(call, "copy_file_range") == 0 || std::strcmp(call, "read") == 0;
            if (moving && QThread::currentThread() != qApp->thread())
                QThread::msleep(10);
            return 0;
        });
    }
    ~SlowCopies()
    {
        orva::sys::setFaultHook({});
        orva::setCopyStepForTests(0);
    }
};

// How the stop comes.
enum class Stop { CancelButton, EscapeKey, ClosingTheWindow };

} // namespace

Q_DECLARE_METATYPE(Stop)

class TestLongOperations : public WindowTest {
    Q_OBJECT
private Q_SLOTS:
    void combine_windowTakesEventsAndBarMovesWithinAnInput();
    void combine_stopped_leavesEverythingAsBefore_data();
    void combine_stopped_leavesEverythingAsBefore();
    void import_longOne_showsBar_andEscapeStopsIt();

private:
    // Chooses every imported file and shows the Combine page with `resultName` typed.
    void prepareCombine(const QString& resultName);
    // Samples the bar every 10 ms while the window's event loop runs and `during` holds.
    struct BarSamples {
        QList<int> values;
        QList<bool> visible;
    };
    void sampleBar(
        QTimer& timer, BarSamples& samples, const QString& bar,
        const std::function<bool()>& during = [] { return true; });
};

void TestLongOperations::prepareCombine(const QString& resultName)
{
    showPage(names::selectPage);
    highlightRows(list(names::availableList), {0, 1});
    clickButton(names::selectButton);
    showPage(names::combinePage);
    typeInto(names::resultNameEdit, resultName);
}

void TestLongOperations::sampleBar(QTimer& timer, BarSamples& samples, const QString& bar,
                                   const std::function<bool()>& during)
{
    auto* progress = control<QProgressBar>(bar);
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, [progress, &samples, during] {
        if (!during())
            return;
        samples.values += progress->value() * 1000 / std::max(1, progress->maximum());
        samples.visible += progress->isVisible();
    });
    timer.start();
}

void TestLongOperations::combine_windowTakesEventsAndBarMovesWithinAnInput()
{
    const QByteArray a = records('a', 2400);
    const QByteArray b = records('b', 2400);
    workspace().createFile(QStringLiteral("Import/a.dat"), a);
    workspace().createFile(QStringLiteral("Import/b.dat"), b + "fragment");
    QVERIFY(startOn());
    prepareCombine(QStringLiteral("R.DAT"));
    const SlowCopies slow;
    QTimer timer;
    BarSamples samples;
    // While the work runs, which its Cancel button shows; once it has ended the page hides the
    // bar and takes pending events, and a sample then would see the bar gone.
    const auto* cancel = control<QPushButton>(names::combineCancelButton);
    sampleBar(timer, samples, names::combineProgress, [cancel] { return cancel->isVisible(); });
    clickButton(names::combineButton);
    timer.stop();

    // The window took its timer events all along; the bar showed bytes within the first input
    // (it ends at the middle) and within the second, shown all the while.
    QVERIFY2(samples.values.size() > 30, qPrintable(QString::number(samples.values.size())));
    const auto within = [&](int from, int to) {
        return std::count_if(samples.values.begin(), samples.values.end(),
                             [&](int value) { return value > from && value < to; });
    };
    QVERIFY(within(0, 500) >= 3);
    QVERIFY(within(500, 1000) >= 3);
    QVERIFY(std::is_sorted(samples.values.begin(), samples.values.end()));
    QVERIFY(!samples.visible.contains(false));
    // And it ended as a combine ends.
    QCOMPARE(boxes().texts(), QStringList{"Operation Complete!"});
    QCOMPARE(TestFolder::contents(workspace().filePath(QStringLiteral("Export/R.DAT"))), a + b);
    QVERIFY(!control<QProgressBar>(names::combineProgress)->isVisible());
    QVERIFY(!control<QPushButton>(names::combineCancelButton)->isVisible());
    QVERIFY(control<QPushButton>(names::combineButton)->isEnabled());
    QCOMPARE(control<QLineEdit>(names::resultNameEdit)->text(), QString());
    QCOMPARE(list(names::combinedList)->captions(), QStringList{"R.DAT"});
}

void TestLongOperations::combine_stopped_leavesEverythingAsBefore_data()
{
    QTest::addColumn<Stop>("stop");
    QTest::addColumn<bool>("resultHeld");
    QTest::newRow("Cancel button, new result") << Stop::CancelButton << false;
    QTest::newRow("Cancel button, replacing") << Stop::CancelButton << true;
    QTest::newRow("Escape, new result") << Stop::EscapeKey << false;
    QTest::newRow("Escape, replacing") << Stop::EscapeKey << true;
    QTest::newRow("closing the window") << Stop::ClosingTheWindow << true;
}

void TestLongOperations::combine_stopped_leavesEverythingAsBefore()
{
    QFETCH(Stop, stop);
    QFETCH(bool, resultHeld);
    workspace().createFile(QStringLiteral("Import/a.dat"), records('a', 2400));
    workspace().createFile(QStringLiteral("Import/b.dat"), records('b', 2400));
    if (resultHeld)
        workspace().createFile(QStringLiteral("Export/R.DAT"), records('o', 3));
    QVERIFY(startOn());
    prepareCombine(QStringLiteral("R.DAT"));
    if (resultHeld)
        QTest::mouseClick(control<QCheckBox>(names::replaceCheck), Qt::LeftButton, {},
                          QPoint(5, 8));
    const auto before = folderState(workspace().path());
    const SlowCopies slow;

    // Once the bar has moved within the first input, the stop comes.
    QElapsedTimer sinceStop;
    bool barMovedBeforeStop = false;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [&] {
        const auto* bar = control<QProgressBar>(names::combineProgress);
        if (sinceStop.isValid() || bar->value() <= 0)
            return;
        barMovedBeforeStop = bar->value() < bar->maximum() / 2;
        sinceStop.start();
        switch (stop) {
        case Stop::CancelButton: {
            auto* cancel = control<QPushButton>(names::combineCancelButton);
            QVERIFY(cancel->isVisible());
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        }
        case Stop::EscapeKey:
            pressKey(Qt::Key_Escape);
            break;
        case Stop::ClosingTheWindow:
            window().close();
            break;
        }
    });
    watch.start();
    clickButton(names::combineButton);
    watch.stop();
    QVERIFY(sinceStop.isValid());
    const qint64 stoppedAfter = sinceStop.elapsed();
    QVERIFY(barMovedBeforeStop);
    QVERIFY2(stoppedAfter < 100, qPrintable(QString::number(stoppedAfter)));

    // No message, nothing written, the page ready again; a closed window stays closed.
    QCoreApplication::processEvents();
    QCOMPARE(boxes().texts(), QStringList());
    QCOMPARE(folderState(workspace().path()), before);
    QCOMPARE(window().isVisible(), stop != Stop::ClosingTheWindow);
    QVERIFY(!control<QProgressBar>(names::combineProgress)->isVisible());
    QVERIFY(!control<QPushButton>(names::combineCancelButton)->isVisible());
    QVERIFY(control<QPushButton>(names::combineButton)->isEnabled());
    QCOMPARE(control<QWidget>(names::combinePage)->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(control<QLineEdit>(names::resultNameEdit)->text(), QStringLiteral("R.DAT"));
}

void TestLongOperations::import_longOne_showsBar_andEscapeStopsIt()
{
    const QString source =
        workspace().createFile(QStringLiteral("source/big.dat"), records('s', 24000));
    workspace().createFile(QStringLiteral("Import/big.dat"), "held");
    QVERIFY(startOn());
    typeInto(names::sourceFileEdit, source);
    const auto before = folderState(workspace().path());
    const SlowCopies slow;
    QTimer timer;
    BarSamples samples;
    sampleBar(timer, samples, names::importProgress);
    // Past a second, the bar shows; then Escape.
    QTimer::singleShot(1300, this, [&] {
        QVERIFY(control<QPushButton>(names::importCancelButton)->isVisible());
        pressKey(Qt::Key_Escape);
    });
    boxes().queueAnswer(orva::Answer::Yes); // replace the held file
    clickButton(names::importButton);
    timer.stop();

    QCOMPARE(boxes().texts().size(), 1); // the question alone
    QCOMPARE(folderState(workspace().path()), before);
    QVERIFY(samples.visible.first() == false && samples.visible.contains(true));
    QVERIFY(*std::max_element(samples.values.begin(), samples.values.end()) > 0);
    QVERIFY(!control<QProgressBar>(names::importProgress)->isVisible());
    QVERIFY(control<QPushButton>(names::importButton)->isEnabled());
    QCOMPARE(control<QLineEdit>(names::importNameEdit)->text(), QStringLiteral("big.dat"));
}

QTEST_MAIN(TestLongOperations)
#include "tst_longoperations.moc"
