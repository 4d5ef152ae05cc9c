#pragma once

#include <QtQml/qqmlregistration.h>

#include <QVariant>

#include "activities/DriveInfo.h"
#include "core/PaintedItem.h"

// The picture of a drive, filling the item. `style` carries a
// DriveInfo::Style; the generic SSD's light follows the accent colour.
class DriveArt : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant style READ style WRITE setStyle NOTIFY styleChanged)
public:
    explicit DriveArt(QQuickItem* parent = nullptr);

    QVariant style() const { return QVariant::fromValue(m_style); }
    void setStyle(const QVariant& style);

    void paint(QPainter* painter) override;

signals:
    void styleChanged();

private:
    DriveInfo::Style m_style;
};
