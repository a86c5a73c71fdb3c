// Filling the imported list of the window against the core listing it shows, side by side in
// one run: each round times the listing of the Import folder alone, then the window's
// loadImportedList of the same folder (the listing, the rows put into the list, and the repaint
// that follows).
//
//     orva_bench_gui_fill WORKSPACE [ROUNDS]

#include "core/Listing.h"
#include "core/Workspace.h"
#include "ui/FileListView.h"
#include "ui/Main.h"
#include "ui/MessageBoxes.h"
#include "ui/ObjectNames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Nothing is asked while the list is filled; a box that shows all the same is printed.
class PrintedBoxes : public orva::MessageBoxes {
public:
    PrintedBoxes()
        : MessageBoxes(QStringLiteral("Bench"))
    {
    }

protected:
    orva::Answer ask(const orva::BoxRequest& box) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return box.escapeAnswer;
    }
    std::optional<QString> ask(const orva::FileDialogRequest&) override { return std::nullopt; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Work> double milliseconds(Work work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orva_bench_gui_fill WORKSPACE [ROUNDS]\n");
        return 2;
    }
    const orva::Workspace workspace = orva::Workspace::atFolder(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    PrintedBoxes boxes;
    orva::MainForm window(workspace, boxes);
    window.show();
    QCoreApplication::processEvents();
    auto* imported = window.findChild<orva::FileListView*>(orva::objectNames::importedList);

    std::vector<double> listing, filling;
    size_t rows = 0;
    for (int round = 0; round < rounds; ++round) {
        listing.push_back(
            milliseconds([&] { rows = orva::Listings(workspace).imported().size(); }));
        filling.push_back(milliseconds([&] {
            window.loadImportedList();
            QCoreApplication::processEvents();
        }));
    }
    if (static_cast<size_t>(imported->rowCount()) != rows) {
        std::fprintf(stderr, "the list shows %d rows, the listing has %zu\n", imported->rowCount(),
                     rows);
        return 1;
    }
    const double ours = median(filling);
    const double reference = median(listing);
    std::printf("filling the imported list vs core listing (%zu files): ratio %.2f "
                "(ours %.1f ms, reference %.1f ms, medians of %d rounds each; target 2.00 at "
                "most)\n",
                rows, ours / reference, ours, reference, rounds);
    return 0;
}
