#pragma once

#include <QString>

namespace orva {

// The text of the default exception report: the message, with "." appended when its last
// character sorts after "." in character-code order.
QString exceptionReportText(const QString& message);

// The application title: the program file's name cut at its first ".", every letter after the
// first in lower case ("ORVAMGR.EXE" -> "Orvamgr").
QString applicationTitle(const QString& programFileName);

} // namespace orva
