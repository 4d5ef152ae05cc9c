#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainterPath>

#include "core/PaintedItem.h"

// One cloud: the cloud outline filling the item, with a vertical gradient.
// Painted once per size or colour; its drift moves the item, not the paint,
// except across the corners of `outline` (a QPainterPath in the parent's
// coordinates), outside which nothing of the cloud is drawn: there each
// move repaints it.
class CloudItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor topColor MEMBER m_top WRITE setTopColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor bottomColor MEMBER m_bottom WRITE setBottomColor NOTIFY colorsChanged)
    Q_PROPERTY(QVariant outline READ outline WRITE setOutline NOTIFY outlineChanged)
public:
    explicit CloudItem(QQuickItem* parent = nullptr);

    void setTopColor(const QColor& color);
    void setBottomColor(const QColor& color);
    // A QPainterPath; anything else (undefined in QML) is none.
    QVariant outline() const { return QVariant::fromValue(m_outline); }
    void setOutline(const QVariant& outline);
    void paint(QPainter* painter) override;

signals:
    void colorsChanged();
    void outlineChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor m_top;
    QColor m_bottom;
    QPainterPath m_outline;
    // Beyond the outline's corners the parent's own clip cuts the cloud.
    QPainterPath m_corners;
};
