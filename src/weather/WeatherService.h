#pragma once

#include <QDateTime>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

#include "platform/LocationManager.h"
#include "weather/ReverseGeocoder.h"
#include "weather/WeatherSnapshot.h"

class QNetworkAccessManager;
class QNetworkReply;
class SerialQueue;

// The one weather service: locates the machine when a weather view shows,
// names the place, asks the forecast service for two days and publishes the
// result. Never more than one forecast per 15 minutes, and no polling.
class WeatherService : public QObject {
    Q_OBJECT
public:
    // A reply turned into what the views show.
    struct Forecast {
        WeatherSnapshot snapshot;
        std::optional<SunTimes> sun;
    };

    static WeatherService& shared();
    ~WeatherService() override;

    // The last forecast parsed; never cleared by a failure.
    const std::optional<WeatherSnapshot>& snapshot() const { return m_snapshot; }
    bool denied() const { return m_denied; }
    // Why no location service answered, not refused: as the last answer
    // said, also once the location service is asked again; none while the
    // location is not out of reach or was refused.
    std::optional<LocationManager::Outage> outage() const {
        return m_denied ? m_outage : std::nullopt;
    }
    std::optional<GeoCoordinate> coordinate() const { return m_coordinate; }
    bool loading() const { return m_loading; }
    // The snapshot's place is only the coarse one of the system's time zone.
    bool approximatePlace() const { return m_approximatePlace; }

    // Asks for fresh weather unless one arrived less than 15 minutes ago,
    // a failed one is still backing off, or a request is under way.
    void refresh();
    // The desktop's location settings, where the user allows location.
    static bool openLocationSettings();

    static QUrl forecastUrl(const QUrl& base, GeoCoordinate at, bool fahrenheit);
    // None for a reply that is not a forecast; `now` cuts past hours.
    static std::optional<Forecast> parse(const QByteArray& body, const QString& city,
                                         const QDateTime& now);

signals:
    void snapshotChanged();
    void deniedChanged();
    void coordinateChanged();

private:
    friend class ServiceRegistry;
    WeatherService();

    void authorizationChanged();
    void handleLocations(const QList<GeoCoordinate>& locations);
    void geocoded(quint64 cycle, GeoCoordinate at, const ReverseGeocoder::Place& place);
    void fetch(quint64 cycle, GeoCoordinate at, const QString& city);
    void apply(quint64 cycle, const std::optional<Forecast>& forecast);
    void endLoading();
    void setDenied(bool denied, std::optional<LocationManager::Outage> outage = std::nullopt);

    QNetworkAccessManager* m_network;
    ReverseGeocoder* m_geocoder;
    std::unique_ptr<SerialQueue> m_queue;
    std::optional<WeatherSnapshot> m_snapshot;
    bool m_denied = false;
    std::optional<LocationManager::Outage> m_outage;
    std::optional<GeoCoordinate> m_coordinate;
    std::optional<QDateTime> m_lastFetch;
    bool m_loading = false;
    std::optional<QDateTime> m_loadingSince;
    quint64 m_cycle = 0;  // callbacks of an abandoned cycle are dropped
    bool m_approximatePlace = false;
    bool m_cycleApproximate = false;  // of the fix the running cycle fetches for
    int m_failures = 0;
    std::optional<QDateTime> m_retryAfter;
};
