#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

#include "core/MotionClock.h"
#include "weather/WeatherSceneRenderer.h"

// Where the drifting clouds of a scene fly: per cloud its size, height,
// speed and the phase of its endless crossing from beyond the left edge to
// beyond the right one, and the colours of the cloud gradient. The views
// place the clouds by `elapsed`, the seconds of drift so far, which follows
// the motion clock while `running`; moving a cloud repaints nothing.
class CloudsLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(double cloudOpacity READ cloudOpacity WRITE setCloudOpacity NOTIFY changed)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(double speedFactor READ speedFactor WRITE setSpeedFactor NOTIFY changed)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(QVariantList clouds READ clouds NOTIFY changed)
    Q_PROPERTY(QColor topColor READ topColor NOTIFY changed)
    Q_PROPERTY(QColor bottomColor READ bottomColor NOTIFY changed)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
public:
    struct Cloud {
        double width = 0;   // the height is 0.53 of it
        double baseY = 0;   // the outline's base line, from the top
        double speed = 0;   // points per second
        double travel = 0;  // one crossing, in points
        double phase = 0;   // how far into its crossing the cloud starts
        // The centre of the cloud `seconds` into its drift.
        double centreX(double seconds) const;
    };

    explicit CloudsLayout(QObject* parent = nullptr);

    int count() const { return m_spec.count; }
    void setCount(int count);
    double cloudOpacity() const { return m_spec.opacity; }
    void setCloudOpacity(double opacity);
    double speed() const { return m_spec.speed; }
    void setSpeed(double speed);
    bool dark() const { return m_spec.dark; }
    void setDark(bool dark);
    double speedFactor() const { return m_speedFactor; }
    void setSpeedFactor(double factor);
    double width() const { return m_width; }
    void setWidth(double width);
    double height() const { return m_height; }
    void setHeight(double height);
    QVariantList clouds() const;
    QColor topColor() const;
    QColor bottomColor() const;
    bool running() const { return m_frames.held(); }
    void setRunning(bool running);
    double elapsed() const { return m_elapsed; }

    static QList<Cloud> layout(const WeatherSceneRenderer::CloudSpec& spec, double speedFactor,
                               double width, double height);

signals:
    void changed();
    void runningChanged();
    void elapsedChanged();

private:
    void set(auto& field, auto value);

    WeatherSceneRenderer::CloudSpec m_spec;
    double m_speedFactor = 0.2;
    double m_width = 0;
    double m_height = 0;
    double m_elapsed = 0;
    double m_resumed = 0;  // the clock's time when the drift last went on
    double m_before = 0;   // the drift before that
    MotionClockHold m_frames;
};
