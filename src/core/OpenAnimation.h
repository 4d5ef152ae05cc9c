#pragma once

#include <QEasingCurve>
#include <QHashFunctions>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

#include "core/SpringCurve.h"

// The style with which the notch opens, stored by raw name in "openAnimation".
class OpenAnimation {
public:
    enum Style {
        Drop,
        Spring,
        Unfold,
        Stretch,
        Jelly,
        Bubble,
        Zoom,
        Mist,
        Flip,
        Curtain,
        Wave,
        Duo,
        Gummy
    };

    constexpr OpenAnimation(Style s = Drop) : m_style(s) {}

    static std::optional<OpenAnimation> fromRawName(const QString& raw);
    // Absent or unrecognised counts as drop.
    static OpenAnimation resolve(const std::optional<QString>& stored);
    static OpenAnimation current();
    static QList<OpenAnimation> allCases();

    Style style() const { return m_style; }
    QString rawName() const;
    QString title() const;
    QString symbol() const;

    // The curve that carries the notch from its start look to its open look:
    // a spring for every style but mist, which eases out over 0.5 s.
    std::optional<SpringCurve> spring() const;
    QEasingCurve easingCurve() const;
    int durationMs() const;

    // Drop, unfold, stretch, jelly and bubble reshape the notch outline while
    // they open and close.
    bool reshapesOutline() const;

    // Seconds the opening phase lasts.
    double openDelay() const;

    // The size the outline starts from, given the expanded size, the resting
    // effect size and the top base height; none starts at the expanded size.
    std::optional<QSizeF> startSize(const QSizeF& expanded, const QSizeF& effect,
                                    double topBase) const;

    friend bool operator==(OpenAnimation a, OpenAnimation b) { return a.m_style == b.m_style; }
    friend size_t qHash(OpenAnimation a, size_t seed = 0) { return ::qHash(int(a.m_style), seed); }

private:
    Style m_style;
};

// In-process notifications posted without an object.
inline constexpr const char* replayAnimationNotification = "BrimletReplayAnimation";
inline constexpr const char* openCalendarNotification = "BrimletOpenCalendar";
