#pragma once

#include <QSizeF>

// The stored look of the mirror tab.
class MirrorView {
public:
    enum class Size { Small, Medium, Large, Huge };
    enum class Shape { Rounded, Circle, Capsule };

    // "mirror.size"; absent or unknown = medium.
    static Size storedSize();
    // "mirror.shape"; absent or unknown = rounded.
    static Shape storedShape();
    // The camera area of a mirror size, in points.
    static QSizeF areaSize(Size size);
};
