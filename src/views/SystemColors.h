#pragma once

#include <QColor>

// The named system colours the looks of the notch use, in their dark-appearance
// values (the notch is always dark).
namespace SystemColors {
inline QColor pink() { return QColor(255, 55, 95); }
inline QColor purple() { return QColor(191, 90, 242); }
inline QColor blue() { return QColor(10, 132, 255); }
inline QColor teal() { return QColor(64, 200, 224); }
inline QColor cyan() { return QColor(100, 210, 255); }

// `color` with its opacity replaced.
inline QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(alpha));
    return color;
}
inline QColor grey(qreal level, qreal alpha = 1) {
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}
}  // namespace SystemColors
