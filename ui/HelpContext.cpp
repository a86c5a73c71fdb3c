/*
 * Help contexts are kept as a dynamic Qt property on each widget; a widget without the property
 * reads as 0.
 */
#include "ui/HelpContext.h"

#include <QVariant>
#include <QWidget>

namespace orva {

namespace {
const char* const helpContextProperty = "helpContext";
}

void setHelpContext(QWidget* widget, int context)
{
    widget->setProperty(helpContextProperty, context);
}

int ownHelpContext(const QWidget* widget)
{
    return widget->property(helpContextProperty).toInt();
}

int helpContextFor(const QWidget* widget)
{
    // The walk stops at the first window, so controls in a separate window never take their
    // owner's context.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const int context = ownHelpContext(w))
            return context;
    }
    return 0;
}

} // namespace orva
