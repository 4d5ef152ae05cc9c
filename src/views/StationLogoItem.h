#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QPointer>

#include "core/PaintedItem.h"

class QNetworkReply;

// A station's favicon, fetched from its http or https address while the
// logo exists (through the network manager of the logo's view engine) and
// drawn scaled to fit; `loaded` tells whether one arrived.
// Anything else (no address, another scheme, a failed download, no image)
// leaves it empty, and the view shows its fallback symbol.
class StationLogoItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString favicon READ favicon WRITE setFavicon NOTIFY faviconChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    static constexpr int kTimeoutMs = 10000;

    explicit StationLogoItem(QQuickItem* parent = nullptr);

    // Only an address that begins with "http" (case as written) is fetched.
    static bool isFetchable(const QString& favicon);

    QString favicon() const { return m_favicon; }
    void setFavicon(const QString& favicon);
    bool loaded() const { return !m_image.isNull(); }

    void paint(QPainter* painter) override;

signals:
    void faviconChanged();
    void loadedChanged();

private:
    void setImage(const QImage& image);

    QString m_favicon;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};
