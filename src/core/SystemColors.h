#pragma once

#include <QColor>

// The named system colours the looks of the notch use, in their dark-appearance
// values (the notch is always dark).
namespace SystemColors {
inline QColor pink() {
    return QColor(255, 55, 95);
}
inline QColor purple() {
    return QColor(191, 90, 242);
}
inline QColor blue() {
    return QColor(10, 132, 255);
}
inline QColor teal() {
    return QColor(64, 200, 224);
}
inline QColor cyan() {
    return QColor(100, 210, 255);
}
inline QColor indigo() {
    return QColor(94, 92, 230);
}
inline QColor green() {
    return QColor(48, 209, 88);
}
inline QColor mint() {
    return QColor(102, 212, 207);
}
inline QColor yellow() {
    return QColor(255, 214, 10);
}
inline QColor orange() {
    return QColor(255, 159, 10);
}
inline QColor red() {
    return QColor(255, 69, 58);
}
inline QColor white() {
    return QColor(255, 255, 255);
}
inline QColor lightGray() {
    return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
}
inline QColor gray() {
    return QColor(142, 142, 147);
}

// `color` with its opacity replaced.
inline QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(alpha));
    return color;
}
inline QColor grey(qreal level, qreal alpha = 1) {
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}
}  // namespace SystemColors
