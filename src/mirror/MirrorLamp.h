#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

class NotchState;

// The screen lamp of the mirror: a warm fill of the open panel, brighter
// with the level, with a white glow along its edges above level 0.6.
class MirrorLamp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(double fillOpacity READ fillOpacity NOTIFY levelChanged)
    Q_PROPERTY(double glowOpacity READ glowOpacity NOTIFY levelChanged)

public:
    using QObject::QObject;

    double level() const { return m_level; }
    void setLevel(double level);

    static double fillOpacity(double level);
    static double glowOpacity(double level);
    double fillOpacity() const { return fillOpacity(m_level); }
    double glowOpacity() const { return glowOpacity(m_level); }
    // The band at the top of the panel that the lamp leaves to the notch.
    static double top(const NotchState& state);

signals:
    void levelChanged();

private:
    double m_level = 1.0;
};
