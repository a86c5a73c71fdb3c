#pragma once

#include "platform/Error.h"

namespace orva {

// A failure that the program reports in an error box, as opposed to the errors of the file layer
// and the description store, which reach the user through the default exception report.
class UserError : public Error {
public:
    using Error::Error;
};

} // namespace orva
