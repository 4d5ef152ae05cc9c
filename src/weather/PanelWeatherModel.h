#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "weather/Precipitation.h"

// The rain, snow or storm over the open panel: shown while "panelWeather"
// is on, motion is not reduced and the forecast (or the developer switches)
// says something falls. Showing it asks the weather service for a refresh.
class PanelWeatherModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool shows READ shows NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(double intensity READ intensity NOTIFY changed)
    Q_PROPERTY(double layerOpacity READ layerOpacity NOTIFY changed)
public:
    explicit PanelWeatherModel(QObject* parent = nullptr);

    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool shows() const { return fall().has_value(); }
    QString kind() const;
    double intensity() const;
    double layerOpacity() const;

    static bool enabled();

signals:
    void shownChanged();
    void changed();

private:
    std::optional<Precipitation> fall() const;

    bool m_shown = false;
};
