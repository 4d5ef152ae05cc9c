#include "views/SmoothMarquee.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Platform.h"

SmoothMarquee::SmoothMarquee(QQuickItem* parent) : QQuickPaintedItem(parent) {
    m_font.setPixelSize(11);
    setAcceptedMouseButtons(Qt::NoButton);
    m_frames.setStartValue(0.0);
    m_frames.setEndValue(1.0);
    m_frames.setLoopCount(-1);
    connect(&m_frames, &QVariantAnimation::valueChanged, this, [this] { tick(); });
}

template <class T>
void SmoothMarquee::store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    m_builtFor.reset();
    emit styleChanged();
    rebuild();
}

void SmoothMarquee::setText(const QString& text) {
    store(m_text, text);
}
void SmoothMarquee::setFont(const QFont& font) {
    store(m_font, font);
}
void SmoothMarquee::setColor(const QColor& color) {
    store(m_color, color);
}
void SmoothMarquee::setSpeed(double speed) {
    store(m_speed, speed);
}
void SmoothMarquee::setRightward(bool rightward) {
    store(m_rightward, rightward);
}

void SmoothMarquee::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    rebuild();
}

void SmoothMarquee::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        m_builtFor.reset();
        rebuild();
    } else if (change == ItemVisibleHasChanged) {
        // No frames while hidden.
        if (value.boolValue && m_layout.duration > 0)
            m_frames.start();
        else
            m_frames.stop();
    }
}

void SmoothMarquee::rebuild() {
    if (width() <= 1 || !window()) return;
    const BuiltFor key{m_text, size(), window()->effectiveDevicePixelRatio()};
    if (m_builtFor == key) return;
    m_builtFor = key;

    const QFontMetricsF metrics(m_font);
    const double textWidth = std::ceil(metrics.horizontalAdvance(m_text));
    const double lineHeight = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    m_layout = MarqueeLayout::make(width(), height(), textWidth, lineHeight, m_speed, m_rightward);

    m_strip = QImage((QSizeF(m_layout.stripWidth, height()) * key.scale).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
    m_strip.setDevicePixelRatio(key.scale);
    m_strip.fill(Qt::transparent);
    if (!m_strip.isNull()) {
        QPainter p(&m_strip);
        p.setFont(m_font);
        p.setPen(m_color);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        p.drawText(m_layout.first, flags, m_text);
        if (m_layout.scrolls) p.drawText(m_layout.second, flags, m_text);
    }

    m_frames.stop();
    if (m_layout.duration > 0) {
        m_frames.setDuration(int(std::lround(m_layout.duration * 1000)));
        if (isVisible()) m_frames.start();
    }
    tick();
    emit built();
}

void SmoothMarquee::tick() {
    const double offset = m_layout.offsetAt(Platform::get<Clock>().uptime());
    if (offset != m_offset) {
        m_offset = offset;
        emit offsetChanged();
    }
    update();
}

void SmoothMarquee::paint(QPainter* painter) {
    if (m_strip.isNull()) return;
    // Draw the strip apart and mask it with the fade, which stays with the view.
    const qreal scale = m_strip.devicePixelRatio();
    QImage frame((size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(scale);
    frame.fill(Qt::transparent);
    {
        QPainter p(&frame);
        p.drawImage(QPointF(m_offset, 0), m_strip);
        QLinearGradient fade(0, 0, width(), 0);
        const auto& stops = m_layout.fadeStops;
        fade.setColorAt(stops[0], Qt::transparent);
        fade.setColorAt(stops[1], Qt::black);
        fade.setColorAt(stops[2], Qt::black);
        fade.setColorAt(stops[3], Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillRect(QRectF(QPointF(), size()), fade);
    }
    painter->drawImage(QPointF(), frame);
}
