#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "platform/LocationManager.h"

class QNetworkAccessManager;

// Names a place through a Nominatim-compatible "/reverse" service. Answers
// are kept per place (to about a kilometre), so a place is asked for once:
// the service's usage policy asks for few requests and a User-Agent.
class ReverseGeocoder : public QObject {
    Q_OBJECT
public:
    struct Place {
        std::optional<QString> locality;
        std::optional<QString> countryCode;  // ISO 3166, upper case
        bool operator==(const Place&) const = default;
    };

    explicit ReverseGeocoder(QNetworkAccessManager* network, QObject* parent = nullptr);

    // `done` runs once on this object's thread, with an empty place when the
    // service could not be asked or did not answer.
    void lookup(const QUrl& base, GeoCoordinate at, std::function<void(Place)> done);

    static QUrl requestUrl(const QUrl& base, GeoCoordinate at);
    static Place parse(const QByteArray& body);
    // The country of the system's time zone, for when no service answers.
    static std::optional<QString> countryOfTimeZone();

private:
    static QString cacheKey(GeoCoordinate at);

    QNetworkAccessManager* m_network;
    QHash<QString, Place> m_cache;
};
