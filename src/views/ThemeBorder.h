#pragma once

#include "views/ThemedOutlineItem.h"

// The border of a notch theme, stroked along the outline laid out in the item.
class ThemeBorder : public ThemedOutlineItem {
    Q_OBJECT
    QML_ELEMENT
public:
    using ThemedOutlineItem::ThemedOutlineItem;

    void paint(QPainter* painter) override;
    bool blank() const override;
    static void paint(QPainter& painter, NotchTheme theme, const NotchShape& shape,
                      const QRectF& frame, const QColor& tint);
};
