#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/PaintedItem.h"

// The application's icon, 88 × 88 points unless told otherwise, over its soft
// black shadow (0.35, radius 8, 4 points down). The item is larger than the icon by `margin` on
// every side, room for the shadow; the icon sits in its middle.
class AppIconItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    Q_PROPERTY(double margin READ margin CONSTANT)
public:
    static constexpr double kIconSize = 88;
    static constexpr double kMargin = 16;

    explicit AppIconItem(QQuickItem* parent = nullptr);

    double iconSize() const { return m_iconSize; }
    void setIconSize(double size);
    double margin() const { return kMargin; }

    void paint(QPainter* painter) override;

signals:
    void iconSizeChanged();

private:
    double m_iconSize = kIconSize;
};
