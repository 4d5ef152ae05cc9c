#include "mirror/MirrorView.h"

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

MirrorView::Size MirrorView::storedSize() {
    const QString raw = Platform::get<UserDefaults>().stringValue("mirror.size");
    if (raw == "small") return Size::Small;
    if (raw == "large") return Size::Large;
    if (raw == "huge") return Size::Huge;
    return Size::Medium;
}

MirrorView::Shape MirrorView::storedShape() {
    const QString raw = Platform::get<UserDefaults>().stringValue("mirror.shape");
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
