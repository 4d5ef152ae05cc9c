/*
 * Places drifting clouds from hashed numbers and keeps the time of their drift. The layout depends
 * only on the scene's settings and size, and a cloud's position follows from it and the elapsed
 * seconds, so a frame announces just the new time and the cloud list stays as it is. Pausing banks
 * the time so far, and resuming counts on from there.
 */
#include "weather/CloudsLayout.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

double h(qint64 index, int channel) {
    return WeatherSceneRenderer::sceneHash(index, channel);
}

QColor rgba(double r, double g, double b, double a) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(std::clamp(a, 0.0, 1.0)));
}

}  // namespace

CloudsLayout::CloudsLayout(QObject* parent) : QObject(parent) {
    connect(&MotionClock::shared(), &MotionClock::frame, this, [this] {
        if (!m_frames.held()) return;
        // With 4 s banked and a resume at clock time 100, a frame at 103 gives 7 s.
        m_elapsed = m_before + MotionClock::now() - m_resumed;
        emit elapsedChanged();
    });
}

void CloudsLayout::setRunning(bool running) {
    if (running == m_frames.held()) return;
    if (running)
        m_resumed = MotionClock::now();
    else
        m_before = m_elapsed;
    // The start time is stored before the hold is taken, so a frame never counts from an old one.
    m_frames.set(running);
    emit runningChanged();
}

void CloudsLayout::set(auto& field, auto value) {
    if (field == value) return;
    field = value;
    emit changed();
}

void CloudsLayout::setCount(int count) {
    set(m_spec.count, count);
}
void CloudsLayout::setCloudOpacity(double opacity) {
    set(m_spec.opacity, opacity);
}
void CloudsLayout::setSpeed(double speed) {
    set(m_spec.speed, speed);
}
void CloudsLayout::setDark(bool dark) {
    set(m_spec.dark, dark);
}
void CloudsLayout::setSpeedFactor(double factor) {
    set(m_speedFactor, factor);
}
void CloudsLayout::setWidth(double width) {
    set(m_width, width);
}
void CloudsLayout::setHeight(double height) {
    set(m_height, height);
}

double CloudsLayout::Cloud::centreX(double seconds) const {
    // A cloud that does not move is parked out of sight: centred one width left of the edge, it
    // ends half a width before it.
    if (speed <= 0) return -width;
    return -width + std::fmod(phase + speed * seconds, travel);
}

QList<CloudsLayout::Cloud> CloudsLayout::layout(const WeatherSceneRenderer::CloudSpec& spec,
                                                double speedFactor, double width, double height) {
    QList<Cloud> clouds;
    if (width <= 1 || height <= 1) return clouds;
    // Clouds shrink with scenes lower than 480, but not below 0.45: a height of 120 gives 0.25,
    // raised to 0.45.
    const double s = std::clamp(height / 480, 0.45, 1.0);
    for (int i = 0; i < spec.count; ++i) {
        // Hashing the index keeps each cloud's traits across layouts, so a higher count adds
        // clouds without changing the others. A hash of 0.5 gives a = 0.85 and, at s = 1, a width
        // of 135.75.
        const double a = 0.55 + 0.6 * h(i, 7);
        Cloud cloud;
        cloud.width = (55 + 95 * a) * s;
        cloud.baseY = (0.10 + 0.14 * h(i, 9)) * height;
        // Bigger clouds drift faster.
        cloud.speed = (14 + 18 * a) * spec.speed * speedFactor;
        // The centre runs from one cloud width before the left edge to one beyond the right, so
        // the jump back happens unseen.
        cloud.travel = 2 * cloud.width + width;
        cloud.phase = h(i, 8) * cloud.travel;
        clouds.append(cloud);
    }
    return clouds;
}

QVariantList CloudsLayout::clouds() const {
    QVariantList list;
    for (const Cloud& cloud : layout(m_spec, m_speedFactor, m_width, m_height))
        list.append(QVariantMap{{"cloudWidth", cloud.width},
                                {"baseY", cloud.baseY},
                                {"speed", cloud.speed},
                                {"travel", cloud.travel},
                                {"phase", cloud.phase}});
    return list;
}

QColor CloudsLayout::topColor() const {
    return m_spec.dark ? rgba(0.32, 0.35, 0.42, 0.7 * m_spec.opacity)
                       : rgba(1, 1, 1, 0.85 * m_spec.opacity);
}

QColor CloudsLayout::bottomColor() const {
    return m_spec.dark ? rgba(0.16, 0.18, 0.24, 0.6 * m_spec.opacity)
                       : rgba(0.86, 0.90, 0.96, 0.75 * m_spec.opacity);
}
