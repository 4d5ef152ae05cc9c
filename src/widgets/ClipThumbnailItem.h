#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>

#include "core/PaintedItem.h"

// The preview of a copied image on a clipboard card: the image fitted into
// the item with its aspect kept, centred, its corners rounded.
class ClipThumbnailItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    static constexpr double kCornerRadius = 6;

    explicit ClipThumbnailItem(QQuickItem* parent = nullptr);

    // Where an image of `imageSize` shows within `bounds`.
    static QRectF fittedRect(const QSizeF& imageSize, const QRectF& bounds);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);

    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
