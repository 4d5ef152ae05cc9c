#include "views/HolidayLayerItem.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QStaticText>
#include <cmath>
#include <vector>

#include "core/PeriodicTimeline.h"
#include "core/SystemColors.h"

namespace {

double frac(double v) {
    return v - std::trunc(v);
}

using SystemColors::withAlpha;

}  // namespace

HolidayLayerItem::HolidayLayerItem(QQuickItem* parent) : NotchOutlineItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void HolidayLayerItem::setHoliday(const Holiday& holiday) {
    if (m_holiday == holiday) return;
    m_holiday = holiday;
    updateTimeline();
    emit holidayChanged();
    update();
}

void HolidayLayerItem::setReduceMotion(bool reduce) {
    if (m_reduceMotion == reduce) return;
    m_reduceMotion = reduce;
    updateTimeline();
    emit reduceMotionChanged();
    update();
}

void HolidayLayerItem::itemChange(ItemChange change, const ItemChangeData& value) {
    NotchOutlineItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateTimeline();
}

// The particles drift only while they can be seen: a hidden layer, one
// without a holiday and one under reduced motion hold no timer.
void HolidayLayerItem::updateTimeline() {
    const bool wanted = isVisible() && window() && !m_reduceMotion && !m_holiday.colors.isEmpty() &&
                        !m_holiday.particles.isEmpty();
    if (wanted == (m_timeline != nullptr)) return;
    delete m_timeline;
    m_timeline = nullptr;
    if (!wanted) return;
    m_timeline = new PeriodicTimeline(1.0 / 24, this);
    connect(m_timeline, &PeriodicTimeline::ticked, this, [this] { update(); });
}

QPointF HolidayLayerItem::particlePosition(int i, double t, QSizeF size) {
    const double g = i * 0.6180339;
    const double speed = frac(7 * g) * 0.02 + 0.035;
    const double y = frac(speed * t + g) * (size.height() + 24) - 12;
    const double x = frac(3.7 * g) * size.width() + std::sin(9 * g + 0.6 * t) * 10;
    return {x, y};
}

void HolidayLayerItem::paint(QPainter* painter) {
    if (m_holiday.colors.isEmpty()) return;
    painter->setClipPath(shape().path(boundingRect()));
    paintGradient(painter);
    if (m_timeline) paintParticles(painter);
}

void HolidayLayerItem::paintGradient(QPainter* painter) const {
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.35, Qt::transparent);
    gradient.setColorAt(0.8, withAlpha(m_holiday.firstColor(), 0.22f));
    gradient.setColorAt(1.0, withAlpha(m_holiday.lastColor(), 0.3f));
    painter->fillRect(QRectF(0, 0, width(), height()), gradient);
}

void HolidayLayerItem::paintParticles(QPainter* painter) const {
    if (m_holiday.particles.isEmpty()) return;
    QFont font = painter->font();
    font.setPixelSize(11);
    painter->setFont(font);
    painter->setOpacity(0.5);
    // Laid out once per frame, drawn 16 times.
    std::vector<QStaticText> texts;
    for (const QString& particle : m_holiday.particles) {
        QStaticText text(particle);
        text.prepare(QTransform(), font);
        texts.push_back(text);
    }
    const double t = m_timeline->t();
    for (int i = 0; i < particleCount; ++i) {
        const QStaticText& text = texts[size_t(particleIndex(i, int(texts.size())))];
        const QSizeF textSize = text.size();
        const QPointF centre = particlePosition(i, t, size());
        painter->drawStaticText(centre - QPointF(textSize.width(), textSize.height()) / 2, text);
    }
}
