/*
 * Turns the animated press amount of a button into the look of its label under the chosen notch
 * theme. Each read of the look builds the theme's rest and pressed ends afresh with the accent
 * tint and blends them by the amount, the one value kept here. The easing and the duration both
 * start from the same curve entry of the theme, so they must be used as a pair. Two signals tell
 * bindings what to read again: one for the look, one for the curve and its duration.
 */
#include "views/ThemedPress.h"

#include <QtMath>

#include "core/Accent.h"
#include "core/SpringCurve.h"
#include "core/SystemColors.h"
#include "core/TimingCurves.h"
#include "views/AppThemeCenter.h"
#include "views/NotchThemeSetting.h"

namespace {

using SystemColors::withAlpha;

// A spring can carry t past 1, so channels may leave 0 to 1. QColor takes that for red, green and
// blue as extended RGB, but an alpha out of range would give an invalid colour, hence the clamp.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()),
                            std::clamp(lerp(a.alphaF(), b.alphaF()), 0.0f, 1.0f));
}

// A glow sits under a label in the colour of the glow itself; transparent
// ends keep their hue so that a fading glow does not turn black.
QColor glowMix(const QColor& a, const QColor& b, double t) {
    // The transparent end borrows the other's hue and keeps alpha 0: from Qt::transparent, which
    // is black, to opaque red, halfway is red at half alpha, not dark red.
    return mix(a.alpha() == 0 ? withAlpha(b, 0) : a, b.alpha() == 0 ? withAlpha(a, 0) : b, t);
}

struct Curve {
    enum Kind { Spring, EaseOut, Linear } kind;
    double seconds;          // response of a spring, else duration
    double dampingFraction;  // springs only
};

Curve curveOf(NotchTheme theme) {
    switch (theme.value()) {
        case NotchTheme::Classic:
            return {Curve::Spring, 0.25, 0.7};
        case NotchTheme::Neon:
            return {Curve::EaseOut, 0.12, 0};
        case NotchTheme::Bubble:
            return {Curve::Spring, 0.32, 0.36};
        case NotchTheme::Terminal:
            return {Curve::Linear, 0.06, 0};
        case NotchTheme::Luxe:
            return {Curve::Spring, 0.28, 0.6};
        case NotchTheme::Galaxy:
            return {Curve::Spring, 0.3, 0.55};
    }
    // A theme value that no case names gets the same spring as Classic.
    return {Curve::Spring, 0.25, 0.7};
}

}  // namespace

PressLook PressLook::between(const PressLook& rest, const PressLook& pressed, double t) {
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    // The copy decides only gloss and sheen, which cannot be blended and so switch at the halfway
    // point. The other fields are overwritten below; a new one left out there would jump too.
    PressLook look = t < 0.5 ? rest : pressed;
    // Scale may overshoot: for Classic at t = 1.1 it is 1 - 0.06 * 1.1 = 0.934. Opacity and the
    // radii are clamped, as an undershoot to t = -0.1 would make that opacity 1.015.
    look.scale = lerp(rest.scale, pressed.scale);
    look.opacity = std::clamp(lerp(rest.opacity, pressed.opacity), 0.0, 1.0);
    look.offsetY = lerp(rest.offsetY, pressed.offsetY);
    look.rotationX = lerp(rest.rotationX, pressed.rotationX);
    look.glowColor = glowMix(rest.glowColor, pressed.glowColor, t);
    look.glowRadius = std::max(0.0, lerp(rest.glowRadius, pressed.glowRadius));
    look.secondGlowColor = glowMix(rest.secondGlowColor, pressed.secondGlowColor, t);
    look.secondGlowRadius = std::max(0.0, lerp(rest.secondGlowRadius, pressed.secondGlowRadius));
    look.shadowColor = glowMix(rest.shadowColor, pressed.shadowColor, t);
    look.shadowRadius = std::max(0.0, lerp(rest.shadowRadius, pressed.shadowRadius));
    look.shadowOffsetY = lerp(rest.shadowOffsetY, pressed.shadowOffsetY);
    look.brightness = lerp(rest.brightness, pressed.brightness);
    look.hueRotation = lerp(rest.hueRotation, pressed.hueRotation);
    look.multiply = mix(rest.multiply, pressed.multiply, t);
    return look;
}

ThemedPress::ThemedPress(QObject* parent) : QObject(parent) {
    // A theme chosen in the picker restyles buttons already on screen.
    connect(&NotchThemeSetting::shared(), &NotchThemeSetting::themeChanged, this, [this] {
        // The easing and duration properties notify through the first signal, the look through the
        // second, so both must fire.
        emit themeChanged();
        emit lookChanged();
    });
    // The curve depends on the notch theme alone, so only the look is announced here.
    connect(&AppThemeCenter::shared(), &AppThemeCenter::themeChanged, this,
            &ThemedPress::lookChanged);
}

void ThemedPress::setPressAmount(double amount) {
    if (amount == m_amount) return;
    m_amount = amount;
    emit lookChanged();
}

PressLook ThemedPress::look() const {
    const NotchTheme theme = NotchThemeSetting::shared().notchTheme();
    const QColor tint = theme.tint(Accent::accentColor());
    return PressLook::between(look(theme, tint, false), look(theme, tint, true), m_amount);
}

QEasingCurve ThemedPress::easing() const {
    return easing(NotchThemeSetting::shared().notchTheme());
}
int ThemedPress::duration() const {
    return durationMs(NotchThemeSetting::shared().notchTheme());
}

PressLook ThemedPress::look(NotchTheme theme, const QColor& tint, bool pressed) {
    PressLook look;
    switch (theme.value()) {
        case NotchTheme::Classic:
            look.scale = pressed ? 0.94 : 1;
            look.opacity = pressed ? 0.85 : 1;
            break;
        case NotchTheme::Neon:
            look.glowColor = withAlpha(tint, pressed ? 1.0 : 0.55);
            look.glowRadius = pressed ? 9 : 3;
            look.secondGlowColor = withAlpha(tint, pressed ? 0.7 : 0);
            // The radius is the same in both states and only the alpha moves, so this glow fades
            // in at full size instead of growing.
            look.secondGlowRadius = 18;
            look.brightness = pressed ? 0.3 : 0;
            look.scale = pressed ? 0.95 : 1;
            break;
        case NotchTheme::Bubble:
            look.gloss = true;
            look.shadowColor = withAlpha(Qt::black, 0.35);
            look.shadowRadius = 2;
            look.shadowOffsetY = 1;
            look.scale = pressed ? 1.14 : 1;  // bubbles grow under the finger
            break;
        case NotchTheme::Terminal:
            look.multiply = tint;
            look.glowColor = withAlpha(tint, pressed ? 0.95 : 0.5);
            look.glowRadius = pressed ? 6 : 2;
            look.offsetY = pressed ? 1.5 : 0;
            look.brightness = pressed ? 0.4 : 0;
            break;
        case NotchTheme::Luxe:
            look.multiply = QColor::fromRgbF(1.0f, 0.83f, 0.48f);
            look.sheen = true;
            look.shadowColor = withAlpha(Qt::black, 0.6);
            look.shadowRadius = 1;
            look.shadowOffsetY = 1;
            look.rotationX = pressed ? 16 : 0;
            look.scale = pressed ? 0.97 : 1;
            look.glowColor = withAlpha(tint, pressed ? 0.8 : 0);
            look.glowRadius = 8;
            break;
        case NotchTheme::Galaxy:
            look.glowColor = withAlpha(QColor::fromRgbF(0.7f, 0.4f, 1.0f), pressed ? 0.95 : 0.45);
            look.glowRadius = pressed ? 12 : 4;
            look.scale = pressed ? 0.88 : 1;
            look.hueRotation = pressed ? 70 : 0;
            break;
    }
    return look;
}

QEasingCurve ThemedPress::easing(NotchTheme theme) {
    const Curve c = curveOf(theme);
    switch (c.kind) {
        case Curve::Spring:
            return SpringCurve::fromResponse(c.seconds, c.dampingFraction).easingCurve();
        case Curve::EaseOut:
            return TimingCurves::easeOut();
        case Curve::Linear:
            return QEasingCurve(QEasingCurve::Linear);
    }
    // A default QEasingCurve is linear; the three kinds above have all returned by now.
    return {};
}

int ThemedPress::durationMs(NotchTheme theme) {
    const Curve c = curveOf(theme);
    // A spring's seconds are its response, not its running time, so the length comes from the same
    // SpringCurve that shapes the easing. An ease-out of 0.12 s is simply 120 ms.
    if (c.kind == Curve::Spring)
        return SpringCurve::fromResponse(c.seconds, c.dampingFraction).durationMs();
    return qRound(c.seconds * 1000);
}
