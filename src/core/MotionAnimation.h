#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

// What a motion layer shows at one moment: its own values with those of its
// running animations laid over them.
struct MotionValues {
    QPointF position;
    double translationX = 0;
    double translationY = 0;
    double rotation = 0;  // radians about the z axis
    double opacity = 1;
    double dashPhase = 0;
    double scaleY = 1;
    int contents = -1;  // which of the layer's pictures shows; -1: its own
};

// One animation of a layer's value, added under a key at a moment and played
// from then on: from-to, keyframes, or a group of such over a longer period.
struct MotionAnimation {
    enum class Property {
        PositionX,
        PositionY,
        TranslationX,
        TranslationY,
        Rotation,
        Opacity,
        DashPhase,
        ScaleY,
        Contents
    };
    enum class Timing { Linear, EaseIn, EaseOut, EaseInEaseOut };

    Property property = Property::Opacity;
    double from = 0;
    double to = 0;
    QList<double> keyValues;          // keyframes at keyTimes (fractions of the duration)
    QList<double> keyTimes;           // none: evenly spaced
    bool discrete = false;            // keyframes hold their value until the next key time
    QList<MotionAnimation> children;  // a group: each plays from the start of every period
    double duration = 0;              // seconds
    bool autoreverses = false;
    bool repeats = false;   // for ever
    double timeOffset = 0;  // seconds of phase ahead; negative: starts that much later
    Timing timing = Timing::Linear;

    static MotionAnimation basic(Property property, double from, double to, double duration);
    static MotionAnimation keyframes(Property property, QList<double> values, QList<double> times,
                                     double duration);
    static MotionAnimation group(QList<MotionAnimation> children, double duration);
    MotionAnimation& repeatingForever();
    MotionAnimation& reversing();
    MotionAnimation& offsetBy(double seconds);
    MotionAnimation& easedInOut();
    MotionAnimation& timed(Timing curve);
    MotionAnimation& stepping();

    // Lays the animation over `values`, `elapsed` seconds after it was added.
    // Outside its active time it leaves them alone.
    void apply(double elapsed, MotionValues& values) const;

    bool operator==(const MotionAnimation&) const = default;

private:
    double keyTime(qsizetype i) const;
    double valueAt(double fraction) const;
};

// A decoration drawn by the motion layers: where it is, its own values and the
// animations running on it under their keys.
struct MotionLayer {
    QPointF position;
    double rotation = 0;  // radians
    double opacity = 1;
    QPointF translation;
    double scaleY = 1;
    int contents = -1;

    struct Running {
        MotionAnimation animation;
        double begin = 0;  // clock seconds when added
        quint64 order = 0;
    };
    QHash<QString, Running> animations;

    // Adding under a key replaces the animation of that key; of two
    // animations of the same value, the one added later shows.
    void add(const QString& key, MotionAnimation animation, double now);
    bool has(const QString& key) const { return animations.contains(key); }
    MotionValues presentation(double now) const;

private:
    quint64 m_added = 0;
};
