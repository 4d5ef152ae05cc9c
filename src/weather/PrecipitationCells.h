#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>

#include "weather/Precipitation.h"

// The particle emitters of falling weather: for a kind, an intensity, a
// drift and a scale, one cell per layer of drops or flakes with its image,
// birth rate, lifetime, speed and acceleration. Cells are rebuilt only when
// one of those four changes, so a re-evaluated view keeps its particles;
// the storm's lightning blink follows the flash flag of such a change.
// PaintedPrecipitation draws them.
class PrecipitationCells : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY inputChanged)
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY inputChanged)
    Q_PROPERTY(double drift READ drift WRITE setDrift NOTIFY inputChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY inputChanged)
    Q_PROPERTY(bool flash READ flash WRITE setFlash NOTIFY inputChanged)
    Q_PROPERTY(bool blinks READ blinks NOTIFY cellsChanged)
public:
    struct Cell {
        QImage image;
        double lifetime = 0;   // seconds
        double birthRate = 0;  // per second
        double velocity = 0;   // points per second
        double velocityRange = 0;
        double longitude = 0;  // radians, π falls straight down
        double emissionRange = 0;
        double xAcceleration = 0;
        double yAcceleration = 0;
        double scale = 0;
        double scaleRange = 0;
        double alpha = 1;
        double alphaRange = 0;

        // Particles are square: the image's longer side is the particle's size.
        double side() const;
        // The direction of emission in degrees clockwise from the x axis.
        double angle() const;
    };

    explicit PrecipitationCells(QObject* parent = nullptr);

    QString kind() const;
    void setKind(const QString& kind);
    double intensity() const { return m_fall.intensity; }
    void setIntensity(double intensity);
    double drift() const { return m_fall.drift; }
    void setDrift(double drift);
    double scale() const { return m_scale; }
    void setScale(double scale);
    bool flash() const { return m_flash; }
    void setFlash(bool flash);
    const QList<Cell>& built() const { return m_built; }
    bool blinks() const { return m_blinks; }

    static QList<Cell> cellsFor(const Precipitation& fall, double scale);
    static QImage streakImage(double length, double width, double tilt);
    static QImage flakeImage(double radius);

signals:
    void inputChanged();
    void cellsChanged();

private:
    void apply();

    Precipitation m_fall;
    bool m_hasKind = false;
    double m_scale = 1;
    bool m_flash = false;
    std::optional<std::pair<Precipitation, double>> m_applied;
    QList<Cell> m_built;
    bool m_blinks = false;
};
