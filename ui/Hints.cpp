/*
 * Hints with their own timing: an event filter on each registered widget starts m_delay on Enter,
 * its timeout shows the hint at the pointer and starts m_time, and that timeout hides it again.
 * The view's own ToolTip events on these widgets are swallowed, so only this timing applies.
 */
#include "ui/Hints.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace orva {

Hints::Hints(QObject* parent)
    : QObject(parent)
{
    for (QTimer* timer : {&m_delay, &m_time}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    m_delay.setInterval(showDelay);
    m_time.setInterval(showTime);
    connect(&m_delay, &QTimer::timeout, this, &Hints::show);
    connect(&m_time, &QTimer::timeout, this, &Hints::hide);
}

void Hints::add(QWidget* widget, const QString& hint)
{
    m_hints.insert(widget, hint);
    widget->installEventFilter(this);
    // The entry goes with the widget, so a later widget at the same address does not inherit its
    // hint.
    connect(widget, &QObject::destroyed, this, [this, widget] { m_hints.remove(widget); });
}

bool Hints::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_hints.contains(widget))
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        m_under = widget;
        m_delay.start();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        m_delay.stop();
        hide();
        // After a press m_under stays set, but no hint shows again until the next Enter restarts
        // the delay.
        if (event->type() != QEvent::MouseButtonPress)
            m_under = nullptr;
        break;
    case QEvent::ToolTip:
        return true; // the hint keeps its own timing
    default:
        break;
    }
    return false;
}

void Hints::show()
{
    // m_under is a QPointer, so a widget deleted during the delay reads as null here.
    if (!m_under || !m_under->isVisible())
        return;
    QToolTip::showText(QCursor::pos(), m_hints.value(m_under), m_under);
    m_time.start();
}

void Hints::hide()
{
    m_time.stop();
    if (QToolTip::isVisible())
        QToolTip::hideText();
}

} // namespace orva
