/*
 * Builds animations through factories and chained modifiers, and works out what a layer shows at a
 * given time. MotionLayer::presentation copies the layer's own values, then lets its running
 * animations write over them in the order they were added. MotionAnimation::apply turns elapsed
 * seconds into a fraction of the duration, and valueAt eases that fraction and maps it to a value.
 * No playing progress is stored, so the result follows from the layer and the time passed in.
 */
#include "core/MotionAnimation.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>

#include "core/TimingCurves.h"

MotionAnimation MotionAnimation::basic(Property property, double from, double to, double duration) {
    MotionAnimation a;
    a.property = property;
    a.from = from;
    a.to = to;
    a.duration = duration;
    return a;
}

MotionAnimation MotionAnimation::keyframes(Property property, QList<double> values,
                                           QList<double> times, double duration) {
    MotionAnimation a;
    a.property = property;
    a.keyValues = std::move(values);
    a.keyTimes = std::move(times);
    a.duration = duration;
    return a;
}

MotionAnimation MotionAnimation::group(QList<MotionAnimation> children, double duration) {
    MotionAnimation a;
    a.children = std::move(children);
    a.duration = duration;
    return a;
}

MotionAnimation& MotionAnimation::repeatingForever() {
    repeats = true;
    return *this;
}

MotionAnimation& MotionAnimation::reversing() {
    autoreverses = true;
    return *this;
}

MotionAnimation& MotionAnimation::offsetBy(double seconds) {
    timeOffset = seconds;
    return *this;
}

MotionAnimation& MotionAnimation::easedInOut() {
    timing = Timing::EaseInEaseOut;
    return *this;
}

MotionAnimation& MotionAnimation::timed(Timing curve) {
    timing = curve;
    return *this;
}

MotionAnimation& MotionAnimation::stepping() {
    discrete = true;
    return *this;
}

// Four values without key times start at 0, 0.25, 0.5 and 0.75 when discrete, so the last also
// holds for a quarter; interpolated, they sit at 0, 1/3, 2/3 and 1. When key times are given but
// run short, the values left over count as due at 1.
double MotionAnimation::keyTime(qsizetype i) const {
    if (!keyTimes.isEmpty()) return i < keyTimes.size() ? keyTimes[i] : 1;
    // Evenly spaced: steps share the duration, interpolated values meet both ends.
    if (discrete) return double(i) / double(keyValues.size());
    return keyValues.size() > 1 ? double(i) / double(keyValues.size() - 1) : 0;
}

// The easing bends the fraction over the whole animation, not between single keyframes, so key
// times are compared with the eased fraction.
double MotionAnimation::valueAt(double fraction) const {
    static const QEasingCurve easeIn = TimingCurves::easeIn();
    static const QEasingCurve easeOut = TimingCurves::easeOut();
    static const QEasingCurve easeInEaseOut = TimingCurves::easeInEaseOut();
    switch (timing) {
        case Timing::Linear:
            break;
        case Timing::EaseIn:
            fraction = easeIn.valueForProgress(fraction);
            break;
        case Timing::EaseOut:
            fraction = easeOut.valueForProgress(fraction);
            break;
        case Timing::EaseInEaseOut:
            fraction = easeInEaseOut.valueForProgress(fraction);
            break;
    }
    if (keyValues.isEmpty()) return from + (to - from) * fraction;
    if (discrete) {
        // The last value whose key time is reached wins; the first shows until then, even before a
        // key time of its own.
        qsizetype shown = 0;
        for (qsizetype i = 1; i < keyValues.size(); ++i)
            if (fraction >= keyTime(i)) shown = i;
        return keyValues[shown];
    }
    for (qsizetype i = 1; i < keyValues.size(); ++i) {
        // The first segment whose end is not yet passed is used, so key times must ascend. Values
        // 0 and 10 at times 0 and 0.5 give 5 at fraction 0.25.
        if (fraction > keyTime(i)) continue;
        const double span = keyTime(i) - keyTime(i - 1);
        const double local = span > 0 ? (fraction - keyTime(i - 1)) / span : 1;
        return keyValues[i - 1] + (keyValues[i] - keyValues[i - 1]) * local;
    }
    return keyValues.last();
}

void MotionAnimation::apply(double elapsed, MotionValues& values) const {
    // Both the wrap into a period and the fraction below divide by the duration.
    if (duration <= 0) return;
    double t = elapsed + timeOffset;
    if (t < 0) return;
    const double period = autoreverses ? 2 * duration : duration;
    if (repeats)
        t = std::fmod(t, period);
    else if (t >= period)
        return;  // done: the layer's own values show again

    // Children get the time within the group's current period, so they start afresh each time
    // round. A child that is shorter and does not repeat leaves the values alone for the rest of
    // the period.
    if (!children.isEmpty()) {
        for (const MotionAnimation& child : children) child.apply(t, values);
        return;
    }
    // On the way back the fraction falls from 1 to 0: with a duration of 2, t = 3 gives 2 - 1.5 =
    // 0.5.
    const double fraction = t <= duration ? t / duration : 2 - t / duration;
    const double v = valueAt(fraction);
    switch (property) {
        case Property::PositionX:
            values.position.setX(v);
            break;
        case Property::PositionY:
            values.position.setY(v);
            break;
        case Property::TranslationX:
            values.translationX = v;
            break;
        case Property::TranslationY:
            values.translationY = v;
            break;
        case Property::Rotation:
            values.rotation = v;
            break;
        case Property::Opacity:
            values.opacity = v;
            break;
        case Property::DashPhase:
            values.dashPhase = v;
            break;
        case Property::ScaleY:
            values.scaleY = v;
            break;
        case Property::Contents:
            values.contents = int(std::lround(v));
            break;
    }
}

void MotionLayer::add(const QString& key, MotionAnimation animation, double now) {
    // A replaced key also takes a new order number, so its animation moves on top of those added
    // before.
    animations.insert(key, Running{std::move(animation), now, ++m_added});
}

MotionValues MotionLayer::presentation(double now) const {
    MotionValues values;
    values.position = position;
    values.rotation = rotation;
    values.opacity = opacity;
    values.translationX = translation.x();
    values.translationY = translation.y();
    values.scaleY = scaleY;
    values.contents = contents;
    // A QHash has no dependable order; without the sort, which of two animations of one value
    // shows could change.
    QList<const Running*> inOrder;
    for (const Running& r : animations) inOrder << &r;
    std::sort(inOrder.begin(), inOrder.end(),
              [](const Running* a, const Running* b) { return a->order < b->order; });
    for (const Running* r : inOrder) r->animation.apply(now - r->begin, values);
    return values;
}
