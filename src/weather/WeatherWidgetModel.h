#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

#include "weather/Precipitation.h"
#include "weather/WeatherSceneRenderer.h"

class PlatformTimer;
class TimedNotice;

// What the weather tile shows: its face (forecast, permission or loading),
// the texts of the forecast and the next hours, and the scene behind them —
// symbol, sky, clouds and falling weather. Showing the tile asks the
// service for fresh weather; the clock ticks each minute only while shown.
class WeatherWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString face READ face NOTIFY changed)
    // Why there is no forecast: no location service answers, or the location
    // was refused.
    Q_PROPERTY(QString permissionText READ permissionText NOTIFY changed)
    // What to do about it where the desktop has no settings that help; ""
    // elsewhere.
    Q_PROPERTY(QString locationHelp READ locationHelp NOTIFY changed)
    // The forecast's place is the coarse one of the system's time zone.
    Q_PROPERTY(bool approximatePlace READ approximatePlace NOTIFY changed)
    // The forecast's help: what a tap opens, or which program it needs.
    Q_PROPERTY(QString openHelp READ openHelp NOTIFY changed)
    // The location button's label: what helps.
    Q_PROPERTY(QString locationLabel READ locationLabel NOTIFY changed)
    // Why a tap opened nothing, for a few seconds after it; "" otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // Set once the location button found no settings to open.
    Q_PROPERTY(bool locationHelpShown READ locationHelpShown NOTIFY changed)
    Q_PROPERTY(QString city READ city NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY clockChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString temperature READ temperature NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString highLow READ highLow NOTIFY changed)
    Q_PROPERTY(QVariantList hours READ hours NOTIFY changed)
    Q_PROPERTY(QString sceneSymbol READ sceneSymbol NOTIFY changed)
    Q_PROPERTY(bool night READ night NOTIFY changed)
    Q_PROPERTY(bool darkHours READ darkHours NOTIFY changed)
    Q_PROPERTY(bool storm READ storm NOTIFY changed)
    Q_PROPERTY(QColor skyTop READ skyTop NOTIFY changed)
    Q_PROPERTY(QColor skyMiddle READ skyMiddle NOTIFY changed)
    Q_PROPERTY(QColor skyBottom READ skyBottom NOTIFY changed)
    Q_PROPERTY(int cloudCount READ cloudCount NOTIFY changed)
    Q_PROPERTY(double cloudOpacity READ cloudOpacity NOTIFY changed)
    Q_PROPERTY(double cloudSpeed READ cloudSpeed NOTIFY changed)
    Q_PROPERTY(bool cloudDark READ cloudDark NOTIFY changed)
    Q_PROPERTY(QString fallKind READ fallKind NOTIFY changed)
    Q_PROPERTY(double fallIntensity READ fallIntensity NOTIFY changed)
    Q_PROPERTY(bool emitterFall READ emitterFall NOTIFY changed)
    Q_PROPERTY(bool paintedFall READ paintedFall NOTIFY changed)
public:
    explicit WeatherWidgetModel(QObject* parent = nullptr);

    bool shown() const { return m_shown; }
    void setShown(bool shown);

    QString face() const;
    QString permissionText() const;
    QString locationHelp() const;
    bool approximatePlace() const;
    QString openHelp() const;
    QString locationLabel() const;
    QString notice() const;
    bool locationHelpShown() const { return m_locationHelpShown; }
    QString city() const;
    QString clock() const;
    // The hour and minute of a time as the default locale writes them.
    static QString clockText(const QDateTime& time);
    QString symbol() const;
    QString temperature() const;
    QString summary() const;
    QString highLow() const;
    QVariantList hours() const;
    QString sceneSymbol() const;
    bool night() const { return sceneSymbol().contains("moon"); }
    bool darkHours() const;
    bool storm() const { return kind() == WeatherSceneRenderer::Kind::storm; }
    QColor skyTop() const { return sky()[0]; }
    QColor skyMiddle() const { return sky()[1]; }
    QColor skyBottom() const { return sky()[2]; }
    int cloudCount() const { return cloudSpec().count; }
    double cloudOpacity() const { return cloudSpec().opacity; }
    double cloudSpeed() const { return cloudSpec().speed; }
    bool cloudDark() const { return cloudSpec().dark; }
    QString fallKind() const;
    double fallIntensity() const;
    bool emitterFall() const;
    bool paintedFall() const;

    // A tap: the weather application, while a forecast shows; where none
    // opens, the notice says why.
    Q_INVOKABLE void open();
    // Opens the desktop's location settings, or shows how to allow Brimlet.
    Q_INVOKABLE void openLocationSettings();

    // Rounded half away from zero, never "-0": 21.5 → "22°", −0.4 → "0°".
    static QString formatDegrees(double value);
    WeatherSceneRenderer::Kind kind() const;
    WeatherSceneRenderer::CloudSpec cloudSpec() const;

signals:
    void shownChanged();
    void changed();
    void clockChanged();
    void noticeChanged();

private:
    std::array<QColor, 3> sky() const;
    std::optional<Precipitation> fall() const;
    void scheduleClock();

    bool m_shown = false;
    bool m_locationHelpShown = false;
    PlatformTimer* m_clockTimer = nullptr;
    TimedNotice* m_notice;
};
