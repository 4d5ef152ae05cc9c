#pragma once

#include <QHash>
#include <QPainter>

#include "platform/WindowPixels.h"

// Each window's pixels as a picture the test sets (what its last frame
// drew) and reads back after the writes.
class FakeWindowPixels : public WindowPixels {
public:
    bool isAvailable() const override { return available; }
    QList<QImage> read(QWindow* window, const QList<QRect>& rects) override {
        ++reads;
        const QImage picture = shown.value(window);
        QList<QImage> images;
        for (const QRect& rect : rects) {
            // One rectangle that is not wholly inside the picture empties the whole answer, as
            // does a window without a picture, so a caller never gets fewer images than it asked
            // for without getting none.
            if (picture.isNull() || !picture.rect().contains(rect)) return {};
            images << picture.copy(rect);
        }
        return images;
    }
    bool write(QWindow* window, const QList<std::pair<QPoint, QImage>>& images) override {
        // Checked first because the `[]` below would add an empty picture for an unknown window.
        if (!shown.contains(window)) return false;
        ++writes;
        QPainter painter(&shown[window]);
        // Source mode replaces the pixels, alpha included, where the default mode would blend
        // translucent ones with what is there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const auto& [at, image] : images) painter.drawImage(at, image);
        return true;
    }

    bool available = true;
    QHash<QWindow*, QImage> shown;
    int reads = 0;
    int writes = 0;
};
