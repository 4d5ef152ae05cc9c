#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPainterPath>

#include "core/PaintedItem.h"
#include "weather/WeatherSceneRenderer.h"

class PeriodicTimeline;

// One painted layer of a weather scene. While it shows something that moves
// it repaints every `interval` seconds at the time since 1 January 2001
// times `timeScale`; with reduced motion, or hidden, nothing ticks and a
// still picture at `frozenTime` (also scaled) is drawn. Nothing is drawn
// outside `outline` (a QPainterPath in item coordinates) when one is given.
class WeatherSceneItem : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY sceneChanged)
    Q_PROPERTY(bool night MEMBER m_night WRITE setNight NOTIFY sceneChanged)
    Q_PROPERTY(bool darkHours MEMBER m_darkHours WRITE setDarkHours NOTIFY sceneChanged)
    Q_PROPERTY(int sceneLayer MEMBER m_layer WRITE setLayer NOTIFY sceneChanged)
    Q_PROPERTY(double interval MEMBER m_interval WRITE setInterval NOTIFY sceneChanged)
    Q_PROPERTY(double timeScale MEMBER m_timeScale WRITE setTimeScale NOTIFY sceneChanged)
    Q_PROPERTY(bool reduceMotion MEMBER m_reduceMotion WRITE setReduceMotion NOTIFY sceneChanged)
    Q_PROPERTY(QVariant outline READ outline WRITE setOutline NOTIFY outlineChanged)
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged)
public:
    static constexpr double frozenTime = 12;

    explicit WeatherSceneItem(QQuickItem* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    void setNight(bool night);
    void setDarkHours(bool darkHours);
    void setLayer(int layer);
    void setInterval(double interval);
    void setTimeScale(double scale);
    void setReduceMotion(bool reduce);
    // A QPainterPath; anything else (undefined in QML) is none.
    QVariant outline() const { return QVariant::fromValue(m_outline); }
    void setOutline(const QVariant& outline);
    bool ticking() const { return m_timeline != nullptr; }

    WeatherSceneRenderer renderer() const;
    // Whether the renderer paints anything in this layer of this scene.
    static bool paintsLayer(const WeatherSceneRenderer& scene, int layer);
    void paint(QPainter* painter) override;

signals:
    void sceneChanged();
    void tickingChanged();
    void outlineChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void changed();
    void updateTimeline();

    QString m_symbol;
    bool m_night = false;
    bool m_darkHours = false;
    int m_layer = 1;
    double m_interval = 1.0 / 3;
    double m_timeScale = 1;
    bool m_reduceMotion = false;
    QPainterPath m_outline;
    PeriodicTimeline* m_timeline = nullptr;
};
