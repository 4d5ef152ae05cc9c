/*
 * Paints the splash purely from the item's size and the elapsed time, keeping no droplets between
 * frames, so setting `elapsed` is enough to show any moment of it.
 */
#include "views/SplashDropletsItem.h"

#include <QPainter>

#include "views/OpenEffect.h"

SplashDropletsItem::SplashDropletsItem(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void SplashDropletsItem::setElapsed(double t) {
    if (t == m_elapsed) return;
    m_elapsed = t;
    emit elapsedChanged();
    update();
}

double SplashDropletsItem::lifetime() const {
    return SplashDroplets::kLifetime;
}
double SplashDropletsItem::splashHeight() const {
    return SplashDroplets::kHeight;
}

bool SplashDropletsItem::blank() const {
    // The end itself counts as blank: at exactly lifetime() the splash is over.
    return m_elapsed >= lifetime();
}

void SplashDropletsItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const auto& d : SplashDroplets::droplets(width(), height(), m_elapsed)) {
        // Droplets are white and fade through their own opacity alone.
        painter->setBrush(QColor::fromRgbF(1, 1, 1, float(d.opacity)));
        painter->drawEllipse(d.ellipse);
    }
}
