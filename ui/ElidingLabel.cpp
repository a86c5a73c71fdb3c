/*
 * A QLabel that paints its plain text shortened in the middle to fit its width, and shows the
 * whole text as a tooltip when shortened. shownText does the shortening, and both paintEvent and
 * the tooltip check use it, so the two agree.
 */
#include "ui/ElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace orva {

ElidingLabel::ElidingLabel(QWidget* parent)
    : QLabel(parent)
{
    // The Ignored horizontal policy lets the layout give the label less than its text width; the
    // height stays fixed.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::shownText() const
{
    // elidedText returns the text unchanged when it fits the contentsRect width.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right(),
                 QLabel::sizeHint().height());
}

QSize ElidingLabel::minimumSizeHint() const
{
    // Room for a start, the ellipsis and an end.
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("/ab…yz/")) + margins.left() +
                     margins.right(),
                 QLabel::sizeHint().height());
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                          option.palette, isEnabled(), shownText(), foregroundRole());
}

bool ElidingLabel::event(QEvent* event)
{
    // The tooltip holds the whole text whenever the label shows less of it.
    if (event->type() == QEvent::ToolTip) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Returning true ends handling, so QLabel shows no tooltip of its own.
        return true;
    }
    return QLabel::event(event);
}

} // namespace orva
