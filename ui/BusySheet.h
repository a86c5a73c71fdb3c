#pragma once

#include <QPointer>
#include <QWidget>

namespace orva {

// The busy cursor of an operation, shown on one tab sheet alone: the pointer takes the hourglass
// shape over the sheet's own background and keeps its usual shape over every control on it.
// Each change lets pending window messages be processed, so that the sheet repaints.
//
//     BusySheet busy(tsGather);   // busy; messages processed
//     ... the work ...
//     busy.finish();              // normal cursor; messages processed
//
// A BusySheet destroyed without finish() (an exception left the operation) restores the normal
// cursor without processing messages.
class BusySheet {
public:
    explicit BusySheet(QWidget* sheet);
    ~BusySheet();
    BusySheet(const BusySheet&) = delete;
    BusySheet& operator=(const BusySheet&) = delete;

    void finish();

    // Gives every control placed on the sheet a cursor of its own, so that the sheet's cursor
    // shows over its background alone. Done once when the sheet is built.
    static void keepControlCursors(QWidget* sheet);

private:
    QPointer<QWidget> m_sheet;
    bool m_finished = false;
};

} // namespace orva
