#include "weather/CloudItem.h"

#include <QLinearGradient>
#include <QPainter>

#include "weather/WeatherSceneRenderer.h"

CloudItem::CloudItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void CloudItem::setTopColor(const QColor& color) {
    if (color == m_top) return;
    m_top = color;
    emit colorsChanged();
    update();
}

void CloudItem::setBottomColor(const QColor& color) {
    if (color == m_bottom) return;
    m_bottom = color;
    emit colorsChanged();
    update();
}

void CloudItem::paint(QPainter* painter) {
    const double w = width();
    painter->setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    // The unit outline spans −0.5 … 0.5 across and −0.36 … 0.17 down.
    QTransform fit;
    fit.translate(0.5 * w, 0.36 * w);
    fit.scale(w, w);
    painter->fillPath(fit.map(WeatherSceneRenderer::cloudShape()), gradient);
}
