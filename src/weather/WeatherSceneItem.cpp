/*
 * Hands the scene properties to a WeatherSceneRenderer and keeps a PeriodicTimeline only while the
 * picture can move. The scene setters ignore an equal value and otherwise end in changed(), which
 * announces the change, reconsiders the timer and repaints; the outline only clips, so its setter
 * leaves the timer alone. A non-null m_timeline means ticking, and paint() then takes its time
 * from it.
 */
#include "weather/WeatherSceneItem.h"

#include <QPainter>

#include "core/PeriodicTimeline.h"

WeatherSceneItem::WeatherSceneItem(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void WeatherSceneItem::changed() {
    emit sceneChanged();
    updateTimeline();
    update();
}

void WeatherSceneItem::setSymbol(const QString& symbol) {
    if (symbol == m_symbol) return;
    m_symbol = symbol;
    changed();
}

void WeatherSceneItem::setNight(bool night) {
    if (night == m_night) return;
    m_night = night;
    changed();
}

void WeatherSceneItem::setDarkHours(bool darkHours) {
    if (darkHours == m_darkHours) return;
    m_darkHours = darkHours;
    changed();
}

void WeatherSceneItem::setLayer(int layer) {
    if (layer == m_layer) return;
    m_layer = layer;
    changed();
}

void WeatherSceneItem::setInterval(double interval) {
    if (interval == m_interval) return;
    m_interval = interval;
    // With the pointer null, updateTimeline() sees a difference and builds a timer with the new
    // interval, if one is still wanted.
    delete m_timeline;  // restarted at the new rate
    m_timeline = nullptr;
    changed();
}

void WeatherSceneItem::setTimeScale(double scale) {
    if (scale == m_timeScale) return;
    m_timeScale = scale;
    changed();
}

void WeatherSceneItem::setReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion) return;
    m_reduceMotion = reduce;
    changed();
}

void WeatherSceneItem::setOutline(const QVariant& value) {
    const QPainterPath outline = value.value<QPainterPath>();
    if (outline == m_outline) return;
    m_outline = outline;
    update();
    emit outlineChanged();
}

void WeatherSceneItem::itemChange(ItemChange change, const ItemChangeData& value) {
    PaintedItem::itemChange(change, value);
    // Visibility and window are both part of the timer's condition, and neither change passes
    // through a setter.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) updateTimeline();
}

WeatherSceneRenderer WeatherSceneItem::renderer() const {
    return {WeatherSceneRenderer::kindFor(m_symbol), m_night, m_darkHours,
            m_symbol.contains("drizzle")};
}

bool WeatherSceneItem::paintsLayer(const WeatherSceneRenderer& scene, int layer) {
    using Kind = WeatherSceneRenderer::Kind;
    // These cases have to agree with WeatherSceneRenderer::draw(): a moving scene missing here
    // would get no timer and stand still.
    if (layer == 2)
        return scene.kind == Kind::rain || scene.kind == Kind::heavyRain ||
               scene.kind == Kind::storm || scene.kind == Kind::snow || scene.kind == Kind::wind;
    switch (scene.kind) {
        case Kind::clear:
        case Kind::partly:
            return scene.night;
        case Kind::storm:
        case Kind::fog:
            return true;
        case Kind::heavyRain:
            return false;
        // Cloudy, rain, snow and wind have nothing but stars at the back, and those only in dark
        // hours.
        default:
            return scene.darkHours;
    }
}

// Only a shown layer with something moving in it holds a timer.
void WeatherSceneItem::updateTimeline() {
    const bool wanted =
        isVisible() && window() && !m_reduceMotion && paintsLayer(renderer(), m_layer);
    // A timer that is still wanted keeps running instead of being restarted by each property
    // change.
    if (wanted == (m_timeline != nullptr)) return;
    delete m_timeline;
    m_timeline = nullptr;
    if (wanted) {
        m_timeline = new PeriodicTimeline(m_interval, this);
        connect(m_timeline, &PeriodicTimeline::ticked, this, [this] { update(); });
    }
    emit tickingChanged();
}

void WeatherSceneItem::paint(QPainter* painter) {
    const double t = m_timeline ? m_timeline->t() : frozenTime;
    if (!m_outline.isEmpty()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(m_outline);
    }
    // The scale applies to the still picture too: at 2 it is drawn for second 24.
    renderer().draw(*painter, m_layer, width(), height(), t * m_timeScale);
}
