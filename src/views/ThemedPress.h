#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QEasingCurve>
#include <QObject>

#include "core/NotchTheme.h"

// How a button's label looks under a notch theme, at rest, pressed, or on the
// way between the two. Scale, rotation about the x axis and offset apply to
// the whole label about its centre; the rest is drawn by EffectLabel.
struct PressLook {
    Q_GADGET
    QML_VALUE_TYPE(pressLook)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double opacity MEMBER opacity)
    Q_PROPERTY(double offsetY MEMBER offsetY)
    Q_PROPERTY(double rotationX MEMBER rotationX)
public:
    double scale = 1;
    double opacity = 1;
    double offsetY = 0;    // points down
    double rotationX = 0;  // degrees
    QColor glowColor = Qt::transparent;
    double glowRadius = 0;
    QColor secondGlowColor = Qt::transparent;
    double secondGlowRadius = 0;
    QColor shadowColor = Qt::transparent;
    double shadowRadius = 0;
    double shadowOffsetY = 0;
    double brightness = 0;   // added to every colour component
    double hueRotation = 0;  // degrees
    QColor multiply = Qt::white;
    bool gloss = false;  // white sheen over the upper half
    bool sheen = false;  // light to dark over the height

    // The look a share `amount` of the way from `rest` to `pressed`; beyond
    // 1 while a spring overshoots.
    static PressLook between(const PressLook& rest, const PressLook& pressed, double amount);
    bool operator==(const PressLook&) const = default;
};

// The press effect of the chosen notch theme for one button: its look for
// the animated press amount (0 at rest, 1 held down) and the curve that
// carries a change of the pressed state.
class ThemedPress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double pressAmount READ pressAmount WRITE setPressAmount NOTIFY lookChanged)
    Q_PROPERTY(PressLook look READ look NOTIFY lookChanged)
    Q_PROPERTY(QEasingCurve easing READ easing NOTIFY themeChanged)
    Q_PROPERTY(int duration READ duration NOTIFY themeChanged)
public:
    explicit ThemedPress(QObject* parent = nullptr);

    double pressAmount() const { return m_amount; }
    void setPressAmount(double amount);
    PressLook look() const;
    QEasingCurve easing() const;
    int duration() const;

    static PressLook look(NotchTheme theme, const QColor& tint, bool pressed);
    static QEasingCurve easing(NotchTheme theme);
    static int durationMs(NotchTheme theme);

signals:
    void lookChanged();
    void themeChanged();

private:
    double m_amount = 0;
};
