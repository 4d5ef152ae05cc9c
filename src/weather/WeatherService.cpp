/*
 * Keeps a current forecast for the device's location. refresh() starts a cycle by asking for a
 * location; handleLocations() passes it to the geocoder, geocoded() settles country and city,
 * fetch() requests the forecast, parse() runs through m_queue, and apply() publishes the snapshot
 * or schedules a retry. m_cycle numbers the attempts and travels with each asynchronous step, so
 * an answer from an abandoned attempt is dropped. m_loading admits one attempt at a time, so each
 * way out of a cycle has to reach endLoading().
 */
#include "weather/WeatherService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>
#include <QUrlQuery>
#include <cmath>

#include "core/Settings.h"
#include "core/WebRequest.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/SerialQueue.h"
#include "platform/ServiceRegistry.h"
#include "weather/NaturalSky.h"
#include "weather/WeatherLog.h"

namespace {

// In seconds: the least gap between successful fetches, and also the longest wait after failures.
constexpr double kFetchInterval = 900;
constexpr double kAbandonAfter = 30;
constexpr double kFirstRetry = 60;
constexpr qint64 kMaxReplyBytes = 1024 * 1024;

double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return from.msecsTo(to) / 1000.0;
}

// The reply's columns and values, read strictly: a value of the wrong type
// makes the reply unusable. Hourly values may be null, which drops one hour.
class Reader {
public:
    // Once false it stays false. The getters carry on with default values instead of stopping, so
    // a caller reads everything first and checks this once before using the results.
    bool ok = true;

    QJsonObject object(const QJsonObject& parent, const char* key) {
        const QJsonValue v = parent.value(key);
        if (!v.isObject()) ok = false;
        // Gives an empty object on a mismatch, so reads through it stay valid calls and simply
        // fail in turn.
        return v.toObject();
    }
    double number(const QJsonObject& parent, const char* key) {
        const QJsonValue v = parent.value(key);
        if (!v.isDouble()) ok = false;
        return v.toDouble();
    }
    qint64 integer(const QJsonObject& parent, const char* key) {
        const QJsonValue v = parent.value(key);
        if (!isInteger(v)) ok = false;
        return v.toInteger();
    }
    // Absent or null is none.
    std::optional<double> optionalNumber(const QJsonObject& parent, const char* key) {
        const QJsonValue v = parent.value(key);
        if (v.isUndefined() || v.isNull()) return {};
        if (!v.isDouble()) ok = false;
        return v.toDouble();
    }
    // A required array whose elements all have `type`, whole numbers when
    // `integers`; nulls are allowed when `nulls`.
    QJsonArray array(const QJsonObject& parent, const char* key, QJsonValue::Type type, bool nulls,
                     bool integers = false) {
        const QJsonValue v = parent.value(key);
        if (!v.isArray()) ok = false;
        const QJsonArray items = v.toArray();
        for (const QJsonValue& item : items) {
            // A permitted null passes here and stays in the array, which keeps the columns aligned
            // by index; the user of the values has to test for it.
            if (item.isNull() && nulls) continue;
            if (item.type() != type || (integers && !isInteger(item))) ok = false;
        }
        return items;
    }

    static bool isInteger(const QJsonValue& v) {
        // JSON has a single number type, so 3.0 counts as whole and 3.5 does not.
        return v.isDouble() && std::isfinite(v.toDouble()) &&
               v.toDouble() == std::floor(v.toDouble());
    }
};

QDateTime localTime(const QJsonValue& text, const QTimeZone& zone) {
    // The format is exact, as in 2024-05-01T06:00. Any other text, or a null entry, gives an
    // invalid time that callers test for.
    const QDateTime parsed = QDateTime::fromString(text.toString(), "yyyy-MM-dd'T'HH:mm");
    if (!parsed.isValid()) return {};
    // Without a usable zone the text is taken as the system's local time.
    if (!zone.isValid()) return QDateTime(parsed.date(), parsed.time());
    return QDateTime(parsed.date(), parsed.time(), zone);
}

}  // namespace

WeatherService& WeatherService::shared() {
    return ServiceRegistry::get<WeatherService>();
}

WeatherService::WeatherService()
    : m_network(new QNetworkAccessManager(this)),
      m_geocoder(new ReverseGeocoder(m_network, this)),
      m_queue(std::make_unique<SerialQueue>("brimlet.weather")) {
    LocationManager& location = Platform::get<LocationManager>();
    connect(&location, &LocationManager::authorizationChanged, this,
            &WeatherService::authorizationChanged);
    connect(&location, &LocationManager::locationsUpdated, this, &WeatherService::handleLocations);
    // A failed location sets no retry wait, so the next refresh() may ask again at once.
    connect(&location, &LocationManager::failed, this, &WeatherService::endLoading);
}

WeatherService::~WeatherService() {
    // The destructor body runs before the members are destroyed, so the queue is drained while the
    // rest of the service still exists.
    m_queue->drain();
}

void WeatherService::refresh() {
    const QDateTime now = Platform::get<Clock>().now();
    // m_lastFetch is set only on success, so failures are held back by m_retryAfter below instead.
    if (m_lastFetch && secondsBetween(*m_lastFetch, now) < kFetchInterval) return;
    if (m_retryAfter && now < *m_retryAfter) return;
    // A cycle without an answer for over 30 seconds is given up, and a new one can start in this
    // same call. It gets a new number, so late answers to the old one are ignored.
    if (m_loading && m_loadingSince && secondsBetween(*m_loadingSince, now) > kAbandonAfter)
        endLoading();
    if (m_loading) return;
    LocationManager& location = Platform::get<LocationManager>();
    switch (location.authorization()) {
        case LocationManager::Authorization::restricted:
            setDenied(true, location.outage());
            return;
        case LocationManager::Authorization::denied:
            setDenied(true);
            return;
        case LocationManager::Authorization::notDetermined:
            // No cycle starts yet: the decision comes back through authorizationChanged(), which
            // calls refresh() again.
            location.requestAuthorization();
            return;
        case LocationManager::Authorization::granted:
            setDenied(false);
            // Set before the request, because handleLocations() ignores locations while nothing is
            // loading.
            m_loading = true;
            m_loadingSince = now;
            ++m_cycle;
            location.requestLocation();
            return;
    }
}

void WeatherService::authorizationChanged() {
    // While the choice is still open, refresh() would only ask for authorization again.
    if (Platform::get<LocationManager>().authorization() !=
        LocationManager::Authorization::notDetermined)
        refresh();
}

void WeatherService::handleLocations(const QList<GeoCoordinate>& locations) {
    // Drops updates that no running cycle asked for.
    if (!m_loading) return;
    if (locations.isEmpty()) return endLoading();
    const GeoCoordinate at = locations.last();
    // Held back until apply(), so that the flag changes together with the snapshot it belongs to.
    m_cycleApproximate = Platform::get<LocationManager>().approximate();
    if (m_coordinate != at) {
        m_coordinate = at;
        emit coordinateChanged();
    }
    const QUrl geocoder(Settings::geocoderAddress.value());
    m_geocoder->lookup(geocoder, at,
                       [this, cycle = m_cycle, at](const ReverseGeocoder::Place& place) {
                           geocoded(cycle, at, place);
                       });
}

void WeatherService::geocoded(quint64 cycle, GeoCoordinate at,
                              const ReverseGeocoder::Place& place) {
    // The second test catches a cycle that ended without a successor, whose number is still the
    // current one.
    if (cycle != m_cycle || !m_loading) return;
    const auto country =
        place.countryCode ? place.countryCode : ReverseGeocoder::countryOfTimeZone();
    // When neither the place nor the time zone names a country, the stored one is left as it is.
    if (country) Settings::countryCode.set(*country);
    const QString city =
        place.locality.value_or(QCoreApplication::translate("Weather", "Moja lokalizacja"));
    fetch(cycle, at, city);
}

QUrl WeatherService::forecastUrl(const QUrl& base, GeoCoordinate at, bool fahrenheit) {
    // The empty URL is invalid, which fetch() takes as having no usable address.
    if (!WebRequest::isWebAddress(base)) return {};
    QUrl url = base;
    // Drops one trailing slash before joining, so "/api/" and "/api" both give "/api/v1/forecast".
    url.setPath(url.path().chopped(url.path().endsWith('/') ? 1 : 0) + "/v1/forecast");
    QUrlQuery query;
    // Two decimals send the place only to about a kilometre: 52.2297 goes out as 52.23.
    query.addQueryItem("latitude", QString::asprintf("%.2f", at.latitude));
    query.addQueryItem("longitude", QString::asprintf("%.2f", at.longitude));
    query.addQueryItem("current",
                       "temperature_2m,weather_code,is_day,precipitation,wind_speed_10m,"
                       "wind_direction_10m");
    query.addQueryItem("hourly", "temperature_2m,weather_code,is_day");
    query.addQueryItem("daily", "temperature_2m_max,temperature_2m_min,sunrise,sunset");
    query.addQueryItem("timezone", "auto");
    // Late in the evening the hourly list runs past midnight, so today's hours alone would not
    // fill it.
    query.addQueryItem("forecast_days", "2");
    if (fahrenheit) query.addQueryItem("temperature_unit", "fahrenheit");
    // Replaces any query the configured address had.
    url.setQuery(query);
    return url;
}

void WeatherService::fetch(quint64 cycle, GeoCoordinate at, const QString& city) {
    const QUrl base(Settings::forecastAddress.value());
    const QUrl url =
        forecastUrl(base, at, QLocale().measurementSystem() == QLocale::ImperialUSSystem);
    if (!url.isValid()) {
        qCWarning(lcWeather) << "No forecast address in" << Settings::forecastAddress.key();
        // No retry wait is set here, so a corrected address is tried at the next refresh().
        return endLoading();
    }
    QNetworkReply* reply = WebRequest::get(*m_network, url, kMaxReplyBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, cycle, city] {
        // Deletion is deferred to the event loop, so the body and the error text can still be read
        // below.
        reply->deleteLater();
        const QByteArray body = WebRequest::body(reply, kMaxReplyBytes);
        if (body.isEmpty()) qCInfo(lcWeather).noquote() << "Forecast:" << reply->errorString();
        // Taken when the reply arrives, so time spent waiting in the queue does not shift the
        // hours that are kept.
        const QDateTime now = Platform::get<Clock>().now();
        m_queue->run<std::optional<Forecast>>(
            this,
            [body, city, now]() -> std::optional<Forecast> {
                // An empty body takes the same route as an unreadable one, so both failures meet
                // in apply().
                if (body.isEmpty()) return {};
                return parse(body, city, now);
            },
            [this, cycle](std::optional<Forecast> forecast) { apply(cycle, forecast); });
    });
}

void WeatherService::apply(quint64 cycle, const std::optional<Forecast>& forecast) {
    // Checked before endLoading(), or a late answer would end the loading state of a newer cycle.
    if (cycle != m_cycle) return;
    endLoading();
    const QDateTime now = Platform::get<Clock>().now();
    if (!forecast) {
        // Every weather view asks again when it shows: wait longer after each failure.
        const double wait = std::min(kFirstRetry * std::pow(2.0, m_failures), kFetchInterval);
        // Counted after the wait is worked out: successive failures wait 60, 120, 240 and 480
        // seconds, then 960 is capped at 900. A success sets the count back to zero.
        ++m_failures;
        m_retryAfter = now.addMSecs(qint64(wait * 1000));
        qCInfo(lcWeather) << "No forecast; next attempt in" << wait << "s";
        return;
    }
    m_failures = 0;
    m_retryAfter.reset();
    // Done before snapshotChanged(), so listeners that ask for day or night already get the new
    // sun times.
    if (forecast->sun) NaturalSky::setForecastSunTimes(*forecast->sun);
    // Set even when the snapshot is unchanged, since the fetch itself succeeded.
    m_lastFetch = now;
    if (m_snapshot != forecast->snapshot || m_approximatePlace != m_cycleApproximate) {
        m_snapshot = forecast->snapshot;
        m_approximatePlace = m_cycleApproximate;
        emit snapshotChanged();
    }
}

void WeatherService::endLoading() {
    m_loading = false;
    m_loadingSince.reset();
}

void WeatherService::setDenied(bool denied, std::optional<LocationManager::Outage> outage) {
    if (denied == m_denied && outage == m_outage) return;
    m_denied = denied;
    m_outage = outage;
    emit deniedChanged();
}

bool WeatherService::openLocationSettings() {
    return Platform::get<LocationManager>().openSettings();
}

std::optional<WeatherService::Forecast> WeatherService::parse(const QByteArray& body,
                                                              const QString& city,
                                                              const QDateTime& now) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A reply that is valid JSON but not an object at the top is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
    const QJsonObject top = document.object();
    Reader r;
    const qint64 offset = r.integer(top, "utc_offset_seconds");
    const QJsonObject current = r.object(top, "current");
    const QJsonObject hourly = r.object(top, "hourly");
    const QJsonObject daily = r.object(top, "daily");

    WeatherSnapshot s;
    s.city = city;
    s.temperature = r.number(current, "temperature_2m");
    s.code = r.integer(current, "weather_code");
    s.isDay = r.integer(current, "is_day") == 1;
    // An absent or null amount leaves the snapshot's default in place; an amount of 0.5 is stored
    // as 2.
    if (const auto amount = r.optionalNumber(current, "precipitation"))
        s.precipitation = *amount * 4;
    // Missing wind values count as 0, but one of the wrong type still spoils the reply.
    s.wind = r.optionalNumber(current, "wind_speed_10m").value_or(0);
    s.windFrom = r.optionalNumber(current, "wind_direction_10m").value_or(0);

    const QJsonArray times = r.array(hourly, "time", QJsonValue::String, true);
    const QJsonArray temperatures = r.array(hourly, "temperature_2m", QJsonValue::Double, true);
    const QJsonArray codes = r.array(hourly, "weather_code", QJsonValue::Double, true, true);
    const QJsonArray days = r.array(hourly, "is_day", QJsonValue::Double, true, true);
    const QJsonArray highs = r.array(daily, "temperature_2m_max", QJsonValue::Double, false);
    const QJsonArray lows = r.array(daily, "temperature_2m_min", QJsonValue::Double, false);
    auto sunColumn = [&](const char* key) -> QJsonArray {
        const QJsonValue v = daily.value(key);
        // The sun columns may be missing as a whole, and the forecast then has no sun times; a
        // column that is present has to be an array of strings or nulls.
        if (v.isUndefined() || v.isNull()) return {};
        return r.array(daily, key, QJsonValue::String, true);
    };
    const QJsonArray sunrises = sunColumn("sunrise");
    const QJsonArray sunsets = sunColumn("sunset");
    // The one check for all reads above. It also guards first() below, which needs a non-empty
    // array.
    if (!r.ok || highs.isEmpty() || lows.isEmpty()) return {};
    s.high = highs.first().toDouble();
    s.low = lows.first().toDouble();

    // Offsets beyond what a zone can have leave the times in local time.
    const QTimeZone zone = std::abs(offset) <= 14 * 3600 ? QTimeZone(int(offset)) : QTimeZone();

    Forecast forecast;
    const QDateTime sunrise = sunrises.isEmpty() ? QDateTime() : localTime(sunrises.first(), zone);
    const QDateTime sunset = sunsets.isEmpty() ? QDateTime() : localTime(sunsets.first(), zone);
    // Sun times are stored only as a pair; one valid time alone is dropped.
    if (sunrise.isValid() && sunset.isValid()) forecast.sun = SunTimes{sunrise, sunset};

    // Keeps the hour in progress: at 14:20 the cut-off is 13:20, so 14:00 is the first of up to
    // five hours and 18:00 the last.
    const QDateTime cutOff = now.addSecs(-3600);
    // The columns may differ in length, so the shortest one bounds the index.
    const qsizetype columns = std::min({temperatures.size(), codes.size(), days.size()});
    for (qsizetype i = 0; i < times.size() && i < columns && s.hours.size() < 5; ++i) {
        const QDateTime time = localTime(times[i], zone);
        if (!time.isValid() || time <= cutOff) continue;
        // An hour with a gap is skipped and a later one takes its place, so the list can jump from
        // 15:00 to 17:00.
        if (temperatures[i].isNull() || codes[i].isNull() || days[i].isNull()) continue;
        s.hours.append(
            {time, temperatures[i].toDouble(), codes[i].toInteger(), days[i].toInteger() == 1});
    }
    forecast.snapshot = s;
    return forecast;
}
