#pragma once

#include <QColor>

// The system's named colours, in their dark-appearance shades: the notch is
// always drawn on black.
namespace SystemColor {
QColor blue();
QColor indigo();
QColor purple();
QColor pink();
QColor teal();
QColor cyan();
QColor green();
QColor yellow();
QColor orange();
QColor red();
QColor white();
QColor lightGray();
QColor gray();
}  // namespace SystemColor
