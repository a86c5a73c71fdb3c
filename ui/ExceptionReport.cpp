#include "ui/ExceptionReport.h"

#include "platform/Error.h"
#include "ui/MessageBoxes.h"

#include <exception>

namespace orva {

bool ExceptionReport::run(const std::function<void()>& step) const
{
    try {
        step();
        return true;
    } catch (const Error& error) {
        m_boxes.exceptionReport(error.message());
    } catch (const std::exception& error) {
        m_boxes.exceptionReport(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace orva
