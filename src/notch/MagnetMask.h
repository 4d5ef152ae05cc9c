#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include "notch/NotchShape.h"

// The outline that cuts the notch back on a side whose lobe stepped aside for
// the menu bar: that side is pulled in from its outer edge and keeps only the
// height of the cut-out there. View coordinates, y down.
struct MagnetMask {
    double left = 0;   // width cut from the left outer edge; 0 = no cut
    double right = 0;  // width cut from the right outer edge
    NotchShape base;   // the notch as drawn without the cut
    QSizeF notch;      // the cut-out; its height limits a pulled-in side

    QPainterPath path(const QRectF& rect) const;
};
