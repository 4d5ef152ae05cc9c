#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>

#include "activities/DriveInfo.h"

// Draws the picture of a drive from plain shapes into a box of any size:
// lengths are fractions of the box's width W and height H, apart from the
// hairlines and lights, which keep their point sizes.
class DriveArtPainter {
public:
    // The drawing without its shadow, centred in `size`; `accent` lights the
    // generic SSD.
    static void paint(QPainter& painter, QSizeF size, const DriveInfo::Style& style,
                      const QColor& accent);
    // The whole picture with its drop shadow, at `scale` pixels per point;
    // a null image for an empty box.
    static QImage render(QSizeF size, const DriveInfo::Style& style, const QColor& accent,
                         qreal scale);
};
