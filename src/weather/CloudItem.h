#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>

// One cloud: the cloud outline filling the item, with a vertical gradient.
// Painted once per size or colour; its drift moves the item, not the paint.
class CloudItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor topColor MEMBER m_top WRITE setTopColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor bottomColor MEMBER m_bottom WRITE setBottomColor NOTIFY colorsChanged)
public:
    explicit CloudItem(QQuickItem* parent = nullptr);

    void setTopColor(const QColor& color);
    void setBottomColor(const QColor& color);
    void paint(QPainter* painter) override;

signals:
    void colorsChanged();

private:
    QColor m_top;
    QColor m_bottom;
};
