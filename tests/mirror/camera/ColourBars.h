#pragma once

#include <QImage>
#include <QtGlobal>

// The colours at the two ends of the test camera's colour bars: grey on its
// left, blue on its right.
inline bool bluish(QRgb pixel) {
    return qBlue(pixel) > 120 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

inline bool greyish(QRgb pixel) {
    return qRed(pixel) > 120 && qAbs(qRed(pixel) - qBlue(pixel)) < 30 &&
           qAbs(qRed(pixel) - qGreen(pixel)) < 30;
}
