/*
 * The setters share set(), so an unchanged size emits nothing; path() and contains() each rebuild
 * the outline from the stored sizes, with nothing cached.
 */
#include "weather/RoundedOutline.h"

void RoundedOutline::set(double& field, double value) {
    if (field == value) return;
    field = value;
    emit pathChanged();
}

void RoundedOutline::setWidth(double width) {
    set(m_width, width);
}

void RoundedOutline::setHeight(double height) {
    set(m_height, height);
}

void RoundedOutline::setRadius(double radius) {
    set(m_radius, radius);
}

QPainterPath RoundedOutline::outline() const {
    QPainterPath path;
    // Without a positive width and height the path stays empty, so contains() is false everywhere.
    if (m_width > 0 && m_height > 0)
        path.addRoundedRect(0, 0, m_width, m_height, m_radius, m_radius);
    return path;
}

QVariant RoundedOutline::path() const {
    return QVariant::fromValue(outline());
}

bool RoundedOutline::contains(const QPointF& point) const {
    return outline().contains(point);
}
