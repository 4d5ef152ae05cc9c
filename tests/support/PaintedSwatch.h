#pragma once

#include <QColor>
#include <QPainter>

#include "core/PaintedItem.h"

// A painted item filled with one colour, which counts its paints and may be
// made blank.
class PaintedSwatch : public PaintedItem {
public:
    using PaintedItem::PaintedItem;
    int paints = 0;
    QColor colour = Qt::red;
    bool isBlank = false;
    bool blank() const override { return isBlank; }
    void paint(QPainter* painter) override {
        ++paints;
        painter->fillRect(boundingRect(), colour);
    }
};
