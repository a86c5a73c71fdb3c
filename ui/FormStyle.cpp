#include "ui/FormStyle.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace orva {

QFont formFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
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
    label->adjustSize();
}

QPixmap greyed(const QPixmap& picture)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
}

} // namespace orva
