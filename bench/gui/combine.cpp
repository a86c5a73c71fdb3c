// How the window keeps repainting during a long combine, side by side with the copy of one input
// in the same run. Each round presses "Combine Selected Files" on a window whose combine list
// holds every file of the Import folder, while a timer asks the window to repaint every 10 ms (as
// a window that is moved, resized or uncovered would); it records every paint and reports the
// longest time without one, from the press to "Operation Complete!". Then it times the core
// combine of one of those inputs alone.
//
//     orva_bench_gui_combine WORKSPACE [ROUNDS]

#include "core/Combine.h"

#include "core/Workspace.h"
#include "ui/FileListView.h"
#include "ui/Main.h"
#include "ui/MessageBoxes.h"
#include "ui/ObjectNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

namespace names = orva::objectNames;

QElapsedTimer clock_;

double now()
{
    return static_cast<double>(clock_.nsecsElapsed()) / 1e6;
}

// Answers "Operation Complete!" at once and notes when it showed; any other box is a failure.
class TimedBoxes : public orva::MessageBoxes {
public:
    TimedBoxes()
        : MessageBoxes(QStringLiteral("Bench"))
    {
    }
    double completedAt = -1;
    int unexpected = 0;

protected:
    orva::Answer ask(const orva::BoxRequest& box) override
    {
        if (box.text == u"Operation Complete!") {
            completedAt = now();
        } else {
            std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
            ++unexpected;
        }
        return box.escapeAnswer;
    }
    std::optional<QString> ask(const orva::FileDialogRequest&) override { return std::nullopt; }
};

// Notes every paint: the progress bar's times, and how many paints the other controls get.
class PaintLog : public QObject {
public:
    explicit PaintLog(const QWidget* bar)
        : m_bar(bar)
    {
    }
    std::vector<double> barPaints;
    std::vector<std::pair<double, QString>> otherPaints;

    void clear()
    {
        barPaints.clear();
        otherPaints.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (watched == m_bar)
                barPaints.push_back(now());
            else
                otherPaints.emplace_back(now(), watched->objectName());
        }
        return false;
    }

private:
    const QWidget* m_bar;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename T> T* control(const QWidget& window, QLatin1StringView name)
{
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", name.data());
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orva_bench_gui_combine WORKSPACE [ROUNDS]\n");
        return 2;
    }
    clock_.start();
    const orva::Workspace workspace = orva::Workspace::atFolder(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    TimedBoxes boxes;
    orva::MainForm window(workspace, boxes);
    window.show();
    QCoreApplication::processEvents();

    // The choice, made as a user makes it: every imported file selected.
    auto* pages = control<QTabWidget>(window, names::pages);
    pages->setCurrentWidget(control<QWidget>(window, names::selectPage));
    control<orva::FileListView>(window, names::availableList)->selectAll();
    control<QToolButton>(window, names::selectButton)->click();
    pages->setCurrentWidget(control<QWidget>(window, names::combinePage));
    const QStringList inputs = control<orva::FileListView>(window, names::combineList)->captions();
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "no inputs in %s/Import\n", argv[1]);
        return 1;
    }
    auto* resultName = control<QLineEdit>(window, names::resultNameEdit);
    control<QCheckBox>(window, names::replaceCheck)->setChecked(true);
    auto* button = control<QPushButton>(window, names::combineButton);
    const auto* bar = control<QProgressBar>(window, names::combineProgress);
    QCoreApplication::processEvents();

    PaintLog paints(bar);
    app.installEventFilter(&paints);
    // The window is asked to repaint all the time, as one being moved or resized is.
    QTimer exposer;
    exposer.setInterval(10);
    QObject::connect(&exposer, &QTimer::timeout, &window, [&window] { window.update(); });
    exposer.start();
    std::vector<double> longestGaps, medianGaps, firstPaints, oneInput, barPaintCounts,
        otherPaintCounts;
    for (int round = -1; round < rounds; ++round) { // round -1 warms the caches up
        paints.clear();
        boxes.completedAt = -1;
        // Each run makes a new result: replacing one would add the file system's flush of the
        // replaced file's data to the last step, which this does not measure.
        QFile::remove(workspace.exportPath(QStringLiteral("RESULT.DAT")));
        QFile::remove(workspace.exportPath(QStringLiteral("ONE.DAT")));
        resultName->setText(QStringLiteral("RESULT.DAT")); // a completed run empties it
        const double pressed = now();
        button->click();
        if (boxes.completedAt < 0 || boxes.unexpected) {
            std::fprintf(stderr, "the combine did not complete\n");
            return 1;
        }
        // The bar's paints up to the message.
        std::vector<double> during;
        for (const double at : paints.barPaints) {
            if (at <= boxes.completedAt)
                during.push_back(at);
        }
        // Every paint of the window up to the message.
        std::vector<double> times;
        for (const double at : paints.barPaints) {
            if (at <= boxes.completedAt)
                times.push_back(at);
        }
        for (const auto& [at, name] : paints.otherPaints) {
            if (at <= boxes.completedAt)
                times.push_back(at);
        }
        std::sort(times.begin(), times.end());
        times.insert(times.begin(), pressed);
        times.push_back(boxes.completedAt);
        double longest = 0;
        for (size_t i = 1; i < times.size(); ++i) {
            longest = std::max(longest, times[i] - times[i - 1]);
            if (getenv("BENCH_GAPS"))
                std::fprintf(stderr, "gap %zu: %.1f ms\n", i, times[i] - times[i - 1]);
        }
        // Paints of other controls while the inputs are copied (after the bar's first step),
        // apart from the page's background beneath the bar, which repaints with it.
        int otherWhileCopying = 0;
        for (const auto& [at, name] : paints.otherPaints) {
            if (during.size() > 1 && at > during[1] && at < boxes.completedAt &&
                name != u"tsExport")
                ++otherWhileCopying;
        }

        const QString input = inputs.at(std::max(round, 0) % inputs.size());
        const double started = now();
        orva::Combine(workspace, workspace.exportDir(), QStringLiteral("ONE.DAT"))
            .run({input}, false);
        const double copied = now() - started;
        if (round < 0)
            continue;
        longestGaps.push_back(longest);
        std::vector<double> steps; // the gaps between the bar's paints
        for (size_t i = 1; i < during.size(); ++i)
            steps.push_back(during[i] - during[i - 1]);
        medianGaps.push_back(steps.empty() ? 0 : median(steps));
        firstPaints.push_back(during.empty() ? -1 : during.front() - pressed);
        oneInput.push_back(copied);
        barPaintCounts.push_back(static_cast<double>(during.size()));
        otherPaintCounts.push_back(otherWhileCopying);
    }
    app.removeEventFilter(&paints);

    const double longest = median(longestGaps);
    const double typical = median(medianGaps);
    const double copy = median(oneInput);
    std::printf("repaints during a combine of %lld inputs, the window asked to repaint every "
                "10 ms: longest time without a repaint %.1f ms (ratio %.3f of the %.1f ms copy "
                "of one input alone), median time between the bar's repaints %.1f ms; the bar "
                "painted %.0f times per run, the first time %.1f ms after the button was "
                "pressed; other controls painted %.0f times while the inputs were copied "
                "(medians of %d rounds)\n",
                static_cast<long long>(inputs.size()), longest, longest / copy, copy, typical,
                median(barPaintCounts), median(firstPaints), median(otherPaintCounts), rounds);
    return 0;
}
