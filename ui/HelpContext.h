#pragma once

class QWidget;

namespace orva {

// Every control may carry a help context: the number of the help topic that F1 opens while it
// has the focus. 0 means none of its own.
void setHelpContext(QWidget* widget, int context);
int ownHelpContext(const QWidget* widget);

// The help context for F1 with the focus in `widget`: its own, else that of the control that
// contains it, and so on outwards up to its window.
int helpContextFor(const QWidget* widget);

} // namespace orva
