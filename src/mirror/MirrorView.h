#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

// The stored look of the mirror tab.
class MirrorView {
public:
    enum class Size { Small, Medium, Large, Huge };
    enum class Shape { Rounded, Circle, Capsule };

    static QList<Size> allSizes();
    static QString rawName(Size size);
    // The size's label on its button.
    static QString label(Size size);

    // "mirror.size"; absent or unknown = medium.
    static Size storedSize();
    // "mirror.shape"; absent or unknown = rounded.
    static Shape storedShape();
    // The camera area of a mirror size, in points.
    static QSizeF areaSize(Size size);
};
