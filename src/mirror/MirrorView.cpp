/*
 * Translates the stored size and shape texts into enum values and gives each size its name, button
 * label and camera area.
 */
#include "mirror/MirrorView.h"

#include "core/Settings.h"
#include "platform/Platform.h"

// storedSize() searches this list and the size buttons are built from it in this order, so a size
// left out could be neither restored nor offered.
QList<MirrorView::Size> MirrorView::allSizes() {
    return {Size::Small, Size::Medium, Size::Large, Size::Huge};
}

QString MirrorView::rawName(Size size) {
    switch (size) {
        case Size::Small:
            return "small";
        case Size::Medium:
            return "medium";
        case Size::Large:
            return "large";
        case Size::Huge:
            return "huge";
    }
    // Reached only by a value outside the enum; it matches the default of storedSize().
    return "medium";
}

QString MirrorView::label(Size size) {
    switch (size) {
        case Size::Small:
            return "S";
        case Size::Medium:
            return "M";
        case Size::Large:
            return "L";
        case Size::Huge:
            return "XL";
    }
    return "M";
}

MirrorView::Size MirrorView::storedSize() {
    const QString raw = Settings::mirrorSize.value();
    // The match is exact, so "Large" is not "large" and ends as medium.
    for (Size size : allSizes()) {
        if (raw == rawName(size)) return size;
    }
    return Size::Medium;
}

MirrorView::Shape MirrorView::storedShape() {
    const QString raw = Settings::mirrorShape.value();
    if (raw == "circle") return Shape::Circle;
    if (raw == "capsule") return Shape::Capsule;
    return Shape::Rounded;
}

// Each area is close to 16:9, for example 270 / 152 = 1.78.
QSizeF MirrorView::areaSize(Size size) {
    switch (size) {
        case Size::Small:
            return {216, 122};
        case Size::Medium:
            return {270, 152};
        case Size::Large:
            return {356, 200};
        case Size::Huge:
            return {448, 252};
    }
    return {270, 152};
}
