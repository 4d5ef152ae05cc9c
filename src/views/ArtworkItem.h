#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>

#include "core/PaintedItem.h"

// Album artwork in a square with rounded corners, scaled to fill and cut to
// the square; without an image, the grey gradient of the placeholder. With
// `stretch` the picture is stretched over the whole item instead, its aspect
// not kept, as export thumbnails are shown.
class ArtworkItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch NOTIFY stretchChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit ArtworkItem(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool hasImage() const { return !m_image.isNull(); }

    // The part of an image of `imageSize` that fills `target` with the
    // aspect ratio kept, centred.
    static QRectF fillSource(const QSizeF& imageSize, const QSizeF& target);

    void paint(QPainter* painter) override;

signals:
    void imageChanged();
    void radiusChanged();
    void stretchChanged();

private:
    QImage m_image;
    double m_radius = 0;
    bool m_stretch = false;
};
