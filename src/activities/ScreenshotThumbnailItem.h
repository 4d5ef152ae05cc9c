#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>

#include "core/PaintedItem.h"

// The screenshot card's picture: the image fitted into the item with its
// aspect kept, in a rounded frame with a thin light border and a soft shadow
// below. Its implicit size is the fitted size plus the room of the shadow.
class ScreenshotThumbnailItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QSizeF pictureSize READ pictureSize NOTIFY imageChanged)

public:
    static constexpr QSizeF kMaximumSize{120, 64};
    static constexpr double kCornerRadius = 7;
    static constexpr double kShadowRadius = 4;
    static constexpr double kShadowOffset = 2;

    explicit ScreenshotThumbnailItem(QQuickItem* parent = nullptr);

    // The largest size of this shape within 120 × 64.
    static QSizeF fittedSize(QSize imageSize);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QSizeF pictureSize() const { return fittedSize(m_image.size()); }

    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
