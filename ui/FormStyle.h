#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

namespace orva {

// What the three forms share: their font, the frame of the two dialogs, and the placing of
// controls by name and bounds (pixels at 96 dots per inch, relative to the enclosing control).

// The platform's default UI font at 8 points.
QFont formFont();

// How much larger than designed the forms are drawn: the form font's height in pixels against
// the 11 pixels it has at 96 dots per inch, never less than 1.
double designScale();
// A length of the design (pixels at 96 dots per inch) at the present scale.
int scaled(int designPixels);

// A dialog of fixed size with a close box and no minimise or maximise box.
Qt::WindowFlags fixedDialogFlags();

void place(QWidget* control, const QString& name, const QRect& bounds);
// A label sized to its text.
void placeLabel(QLabel* label, const QString& name, const QPoint& position);

// The picture of a disabled button: the same shape, greyed.
QPixmap greyed(const QPixmap& picture);

} // namespace orva
