#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

// The pictures of the particles, served to the particle view by address
// ("image://precipitation/streak/<length>/<width>/<tilt>" and
// ".../flake/<radius>"): the particle painter loads only addresses it can
// read at once, which a picture embedded in its address is not.
class PrecipitationImages : public QQuickImageProvider {
public:
    PrecipitationImages();

    // Adds the provider to the engine unless it has it already.
    static void installInto(QQmlEngine* engine);
    static QString streakSource(double length, double width, double tilt);
    static QString flakeSource(double radius);

    // The picture of an address's id; a null image for an id it does not
    // know or sizes out of range.
    static QImage imageFor(const QString& id);
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
