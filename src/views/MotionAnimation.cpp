/*
 * Evaluates layer animations as plain functions of time. A MotionLayer stamps each animation with
 * the time it was added; presentation() starts from the layer's own values and lets each animation
 * overwrite the property it drives. Groups hand their local time down to their children, and
 * leaves turn it into a fraction and then a value. Nothing is stored while evaluating, so a moment
 * can be asked for in any order.
 */
#include "views/MotionAnimation.h"

#include <QEasingCurve>
#include <cmath>

#include "views/TimingCurves.h"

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

// This and the next three modify the object in place and return it for chaining. A chain begun on
// a temporary from basic() must be copied within the same statement, or the reference dangles.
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

double MotionAnimation::valueAt(double fraction) const {
    static const QEasingCurve easeInEaseOut = TimingCurves::easeInEaseOut();
    // Easing bends the progress through the whole animation, before a keyframe segment is picked,
    // not within each segment.
    if (timing == Timing::EaseInEaseOut) fraction = easeInEaseOut.valueForProgress(fraction);
    if (keyValues.isEmpty()) return from + (to - from) * fraction;
    // Key times must ascend. With times 0, 0.25, 1 and values 0, 10, 4, fraction 0.5 falls a third
    // into the second segment and gives 8.
    for (qsizetype i = 1; i < keyValues.size() && i < keyTimes.size(); ++i) {
        if (fraction > keyTimes[i]) continue;
        const double span = keyTimes[i] - keyTimes[i - 1];
        // Two equal key times would divide by zero; the later value is taken instead.
        const double local = span > 0 ? (fraction - keyTimes[i - 1]) / span : 1;
        return keyValues[i - 1] + (keyValues[i] - keyValues[i - 1]) * local;
    }
    return keyValues.last();
}

void MotionAnimation::apply(double elapsed, MotionValues& values) const {
    if (duration <= 0) return;
    double t = elapsed + timeOffset;
    // A negative offset thus delays the start: until it has passed, the layer's own value shows. A
    // positive one starts partway in.
    if (t < 0) return;
    const double period = autoreverses ? 2 * duration : duration;
    if (repeats)
        t = std::fmod(t, period);
    else if (t >= period)
        return;  // done: the layer's own values show again

    if (!children.isEmpty()) {
        // Children get the group's local time, so a repeating group restarts them together, and a
        // child that does not repeat drops out once its own duration is over.
        for (const MotionAnimation& child : children) child.apply(t, values);
        return;
    }
    // The second half of a reversing period runs backwards: with duration 2, a repeating animation
    // at 7 s has t = 3 and fraction 0.5 on its way back.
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
    }
}

void MotionLayer::add(const QString& key, MotionAnimation animation, double now) {
    animations.insert(key, Running{std::move(animation), now});
}

MotionValues MotionLayer::presentation(double now) const {
    MotionValues values;
    values.position = position;
    values.rotation = rotation;
    values.opacity = opacity;
    for (const Running& r : animations) r.animation.apply(now - r.begin, values);
    return values;
}
