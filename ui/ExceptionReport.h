#pragma once

#include <functional>

namespace orva {

class MessageBoxes;

// The default exception report. Every event handler, every page's show handler and every form's
// creation step runs through run(): an exception that escapes it is shown to the user in the
// report box and the program carries on with its next event.
class ExceptionReport {
public:
    explicit ExceptionReport(MessageBoxes& boxes)
        : m_boxes(boxes)
    {
    }

    // Runs the step; true when it ran to its end, false when an exception was reported.
    bool run(const std::function<void()>& step) const;

private:
    MessageBoxes& m_boxes;
};

} // namespace orva
