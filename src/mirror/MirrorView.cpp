#include "mirror/MirrorView.h"

#include "core/Settings.h"
#include "platform/Platform.h"

MirrorView::Size MirrorView::storedSize() {
    const QString raw = Settings::mirrorSize.value();
    if (raw == "small") return Size::Small;
    if (raw == "large") return Size::Large;
    if (raw == "huge") return Size::Huge;
    return Size::Medium;
}

MirrorView::Shape MirrorView::storedShape() {
    const QString raw = Settings::mirrorShape.value();
    if (raw == "circle") return Shape::Circle;
    if (raw == "capsule") return Shape::Capsule;
    return Shape::Rounded;
}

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
