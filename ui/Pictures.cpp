#include "ui/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace orva::pictures {

namespace {

// The classic sixteen-colour palette.
const QColor black(0, 0, 0);
const QColor grey(128, 128, 128);
const QColor white(255, 255, 255);
const QColor yellow(255, 255, 0);
const QColor olive(128, 128, 0);
const QColor teal(0, 128, 128);
const QColor green(0, 128, 0);
const QColor lime(0, 255, 0);
const QColor navy(0, 0, 128);
const QColor silver(192, 192, 192);

QPixmap blank(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap arrow(bool pointsRight)
{
    QPixmap pixmap = blank(13, 13);
    QPainter painter(&pixmap);
    // A shaft and a head, drawn for the right-pointing arrow and mirrored for the left one.
    QPolygon shape({{1, 5}, {6, 5}, {6, 1}, {12, 6}, {6, 11}, {6, 7}, {1, 7}});
    if (!pointsRight) {
        for (QPoint& point : shape)
            point.setX(12 - point.x());
    }
    painter.setPen(black);
    painter.setBrush(teal);
    painter.drawPolygon(shape);
    return pixmap;
}

} // namespace

QPixmap openFolder()
{
    QPixmap pixmap = blank(20, 20);
    QPainter painter(&pixmap);
    painter.setPen(black);
    // The back of the folder with its tab.
    painter.setBrush(olive);
    painter.drawPolygon(QPolygon({{1, 4}, {6, 4}, {8, 6}, {15, 6}, {15, 16}, {1, 16}}));
    // A sheet of paper sticking out.
    painter.setBrush(white);
    painter.drawRect(4, 7, 9, 6);
    // The open front, tilted forward.
    painter.setBrush(yellow);
    painter.drawPolygon(QPolygon({{1, 16}, {4, 9}, {18, 9}, {15, 16}}));
    return pixmap;
}

QPixmap arrowRight()
{
    return arrow(true);
}

QPixmap arrowLeft()
{
    return arrow(false);
}

QPixmap checkMark()
{
    QPixmap pixmap = blank(18, 18);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(green, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(QPolygonF({{3.0, 9.5}, {7.0, 13.5}, {15.0, 4.0}}));
    return pixmap;
}

QPixmap programIcon()
{
    QPixmap pixmap = blank(32, 32);
    QPainter painter(&pixmap);
    painter.setPen(black);
    // Three data files, fanned out, the front one showing its records.
    const QColor sheets[] = {silver, white, white};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(sheets[i]);
        painter.drawRect(3 + 4 * i, 2 + 3 * i, 18, 22);
    }
    painter.setPen(navy);
    for (int line = 0; line < 5; ++line)
        painter.drawLine(14, 13 + 3 * line, 25, 13 + 3 * line);
    // An arrow into a result file below: the combine.
    painter.setPen(black);
    painter.setBrush(teal);
    painter.drawPolygon(QPolygon({{4, 22}, {8, 22}, {8, 26}, {11, 26}, {6, 31}, {1, 26}, {4, 26}}));
    painter.setBrush(yellow);
    painter.drawRect(14, 27, 16, 4);
    painter.setPen(grey);
    painter.drawLine(15, 29, 28, 29);
    return pixmap;
}

} // namespace orva::pictures
