/*
 * Shared helpers for the forms' font, sizing, dialog frame and control placement. designScale
 * compares the 8-point form font's pixel height with 11: a font 22 pixels high gives scale 2, and
 * scaled(10) then gives 20, while a smaller font keeps scale 1.
 */
#include "ui/FormStyle.h"

#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace orva {

QFont formFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

double designScale()
{
    return std::max(1.0, QFontInfo(formFont()).pixelSize() / 11.0);
}

int scaled(int designPixels)
{
    return qRound(designPixels * designScale());
}

Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void place(QWidget* control, const QString& name, const QRect& bounds)
{
    control->setObjectName(name);
    control->setGeometry(bounds);
}

void placeLabel(QLabel* label, const QString& name, const QPoint& position)
{
    label->setObjectName(name);
    label->move(position);
    // The label keeps its position, and adjustSize sizes it to its text.
    label->adjustSize();
}

QPixmap greyed(const QPixmap& picture)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    // The style's Disabled icon mode produces the platform's own greyed look.
    return QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
}

} // namespace orva
