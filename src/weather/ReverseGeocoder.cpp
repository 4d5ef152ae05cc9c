/*
 * Finds the town and country at a coordinate through a web service, or the country alone from the
 * system time zone. lookup answers from the cache when it can, else sends a request, parses the
 * reply and keeps a useful result. Either way done runs later from the event loop, and not at all
 * if the geocoder is destroyed first. A failure reaches it as an empty Place.
 */
#include "weather/ReverseGeocoder.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrlQuery>

#include "core/WebRequest.h"

namespace {

constexpr qint64 kMaxBytes = 256 * 1024;

std::optional<QString> countryCode(const QString& text) {
    static const QRegularExpression twoLetters("^[A-Z]{2}$");
    const QString code = text.trimmed().toUpper();
    // "pl" becomes "PL"; text that is not two letters from A to Z, such as an empty string, gives
    // none.
    if (!twoLetters.match(code).hasMatch()) return {};
    return code;
}

}  // namespace

ReverseGeocoder::ReverseGeocoder(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_network(network) {}

QString ReverseGeocoder::cacheKey(GeoCoordinate at) {
    // Two decimals let points within roughly a kilometre share an answer: 52.2297 and 21.0122
    // become "52.23,21.01".
    return QString::asprintf("%.2f,%.2f", at.latitude, at.longitude);
}

QUrl ReverseGeocoder::requestUrl(const QUrl& base, GeoCoordinate at) {
    if (!WebRequest::isWebAddress(base)) return {};
    QUrl url = base;
    // A base path of "/geo" and one of "/geo/" both become "/geo/reverse".
    url.setPath(url.path().chopped(url.path().endsWith('/') ? 1 : 0) + "/reverse");
    QUrlQuery query;
    query.addQueryItem("format", "jsonv2");
    query.addQueryItem("lat", QString::asprintf("%.5f", at.latitude));
    query.addQueryItem("lon", QString::asprintf("%.5f", at.longitude));
    query.addQueryItem("zoom", "10");  // towns and cities
    query.addQueryItem("accept-language", "pl");
    url.setQuery(query);
    return url;
}

ReverseGeocoder::Place ReverseGeocoder::parse(const QByteArray& body) {
    // Invalid JSON and missing keys turn into empty objects here, so a bad body gives an empty
    // Place instead of an error.
    const QJsonObject address = QJsonDocument::fromJson(body).object().value("address").toObject();
    Place place;
    // The first name that is not blank wins, so the order of the keys is the order of preference.
    for (const char* key : {"city", "town", "village", "municipality", "hamlet"}) {
        const QString name = address.value(key).toString().trimmed();
        if (!name.isEmpty()) {
            place.locality = name;
            break;
        }
    }
    place.countryCode = countryCode(address.value("country_code").toString());
    return place;
}

std::optional<QString> ReverseGeocoder::countryOfTimeZone() {
    const QLocale::Territory territory = QTimeZone::systemTimeZone().territory();
    if (territory == QLocale::AnyTerritory) return {};
    return countryCode(QLocale::territoryToCode(territory));
}

void ReverseGeocoder::lookup(const QUrl& base, GeoCoordinate at, std::function<void(Place)> done) {
    const QString key = cacheKey(at);
    const QUrl url = requestUrl(base, at);
    if (m_cache.contains(key) || !url.isValid()) {
        // A cached place is served even if the address is invalid; with neither, value() gives an
        // empty Place.
        const Place place = m_cache.value(key);
        // Queued so that done does not run inside lookup, just as with a network answer; callers
        // can rely on one order.
        QMetaObject::invokeMethod(
            this, [done, place] { done(place); }, Qt::QueuedConnection);
        return;
    }
    const QByteArray agent = "Brimlet/" + QCoreApplication::applicationVersion().toUtf8();
    QNetworkReply* reply = WebRequest::get(*m_network, url, kMaxBytes, agent);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, done] {
        // The reply is still emitting its signal, so it must not be deleted at once; its body can
        // still be read below.
        reply->deleteLater();
        const QByteArray body = WebRequest::body(reply, kMaxBytes);
        const Place place = parse(body);
        // Only an answer is kept; a failure is asked again at the next fix.
        if (place.locality || place.countryCode) m_cache.insert(key, place);
        done(place);
    });
}
