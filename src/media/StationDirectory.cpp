/*
 * Builds an address from the configured base and a query, downloads the answer under a size and
 * time limit, and has it parsed on another queue. Two guards drop stale answers: the reply pointer
 * covers the download and the request number covers the parsing after it. cancel() uses both, and
 * fetch() calls it before each new request.
 */
#include "media/StationDirectory.h"

#include <QNetworkReply>

#include "core/AppVersion.h"
#include "core/Settings.h"
#include "core/WebRequest.h"

StationDirectory::StationDirectory(SerialQueue& parsing, QObject* parent)
    : QObject(parent), m_parsing(parsing) {}

bool StationDirectory::fetch(const QString& path, const Query& query) {
    const QUrl base(Settings::radioDirectory.value());
    // The closing slash matters: resolving a relative path replaces whatever follows the last
    // slash, so without it "json" would be lost.
    if (!WebRequest::isWebAddress(base) || !base.path().endsWith(QLatin1String("/json/")))
        return false;
    QUrl url = base.resolved(QUrl(path));
    QStringList items;
    // Keys go in unencoded; a value "a&b" becomes "a%26b" and cannot start another pair.
    for (const auto& [key, value] : query)
        items << key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    url.setQuery(items.join(u'&'), QUrl::StrictMode);
    if (!WebRequest::isWebAddress(url)) return false;

    // Must precede the capture of m_request below, since it raises that number.
    cancel();
    QNetworkReply* reply = WebRequest::get(m_network, url, kMaxBytes,
                                           "Brimlet/" + appShortVersion().toUtf8(), kTimeoutMs);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, request = m_request] {
        reply->deleteLater();
        if (m_reply != reply) return;  // replaced or cancelled
        m_reply = nullptr;
        const QByteArray body = WebRequest::body(reply, kMaxBytes);
        if (body.isEmpty()) {
            emit finished(std::nullopt);
            return;
        }
        using Stations = std::optional<QList<RadioStation>>;
        m_parsing.run<Stations>(
            this, [body] { return RadioStation::parseStations(body); },
            [this, request](Stations stations) {
                if (request == m_request) emit finished(stations);
            });
    });
    return true;
}

void StationDirectory::cancel() {
    ++m_request;  // an answer being parsed now is dropped
    if (QNetworkReply* reply = m_reply) {
        // Cleared before abort(), which emits the reply's finished signal; the handler then sees
        // another pointer and reports nothing.
        m_reply = nullptr;
        reply->abort();
    }
}
