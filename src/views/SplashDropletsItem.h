#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/PaintedItem.h"

// Draws the drop splash at `elapsed` seconds; the view animates `elapsed`
// from 0 once, from the moment it creates the item.
class SplashDropletsItem : public PaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SplashDroplets)
    Q_PROPERTY(double elapsed READ elapsed WRITE setElapsed NOTIFY elapsedChanged)
    Q_PROPERTY(double lifetime READ lifetime CONSTANT)
    Q_PROPERTY(double splashHeight READ splashHeight CONSTANT)
public:
    explicit SplashDropletsItem(QQuickItem* parent = nullptr);

    double elapsed() const { return m_elapsed; }
    void setElapsed(double t);
    double lifetime() const;
    double splashHeight() const;

    void paint(QPainter* painter) override;
    bool blank() const override;

signals:
    void elapsedChanged();

private:
    double m_elapsed = 0;
};
