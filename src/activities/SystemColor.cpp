/*
 * Builds each named colour as a fresh QColor from fixed channel values, so callers share no state
 * and may call in any order.
 */
#include "activities/SystemColor.h"

namespace SystemColor {
QColor blue() { return QColor(10, 132, 255); }
QColor indigo() { return QColor(94, 92, 230); }
QColor purple() { return QColor(191, 90, 242); }
QColor pink() { return QColor(255, 55, 95); }
QColor teal() { return QColor(64, 200, 224); }
QColor cyan() { return QColor(100, 210, 255); }
QColor green() { return QColor(48, 209, 88); }
QColor yellow() { return QColor(255, 214, 10); }
QColor orange() { return QColor(255, 159, 10); }
QColor red() { return QColor(255, 69, 58); }
QColor white() { return QColor(255, 255, 255); }
QColor gray() { return QColor(142, 142, 147); }
// Given as fractions: two thirds of full in each channel, which is 170 of 255.
QColor lightGray() { return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3); }
}  // namespace SystemColor
