#pragma once

#include <exception>
#include <functional>

namespace orva {

class MessageBoxes;

// The default exception report. Every event handler, every page's show handler and every form's
// creation step runs through run(): an exception that escapes it is shown to the user and the
// program carries on with its next event. A UserError (an operation refused or failed in a way
// the user can mend) shows in the error box; every other error in the report box.
class ExceptionReport {
public:
    explicit ExceptionReport(MessageBoxes& boxes)
        : m_boxes(boxes)
    {
    }

    // Runs the step; true when it ran to its end, false when an exception was reported.
    bool run(const std::function<void()>& step) const;

    // Shows a failure caught by a handler that goes on after it, as run() would show it.
    void report(const std::exception_ptr& failure) const;

private:
    MessageBoxes& m_boxes;
};

} // namespace orva
