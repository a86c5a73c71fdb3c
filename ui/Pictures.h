#pragma once

#include <QPixmap>

namespace orva::pictures {

// The button pictures and the About box's picture, drawn in the sixteen colours of the classic
// desktop palette.
QPixmap openFolder();  // 20 x 20, yellow
QPixmap arrowRight();  // 13 x 13, teal
QPixmap arrowLeft();   // 13 x 13, teal
QPixmap checkMark();   // 18 x 18, green
QPixmap programIcon(); // 32 x 32

} // namespace orva::pictures
