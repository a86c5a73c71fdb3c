#include "ui/ExceptionReport.h"

#include "core/UserError.h"
#include "platform/Error.h"
#include "ui/MessageBoxes.h"

#include <exception>

namespace orva {

bool ExceptionReport::run(const std::function<void()>& step) const
{
    try {
        step();
        return true;
    } catch (const UserError& error) {
        // An operation refused or failed in a way the user can mend: the error box.
        m_boxes.error(error.message());
    } catch (const Error& error) {
        m_boxes.exceptionReport(error.message());
    } catch (const std::exception& error) {
        m_boxes.exceptionReport(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void ExceptionReport::report(const std::exception_ptr& failure) const
{
    run([&failure] { std::rethrow_exception(failure); });
}

} // namespace orva
