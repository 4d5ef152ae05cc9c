#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

// What the site look-ups may ask for. The defaults are the application's:
// tests allow plain http and their own loopback server.
struct SiteFetchPolicy {
    bool allowHttp = false;
    // Addresses of this machine or of a private network that may still be
    // reached; every other such address is refused.
    QList<QHostAddress> trustedAddresses{};
    double requestTimeout = 6;
    int maxRedirects = 5;
};

// The HTTP client of the site look-ups. A site is named by whoever built
// the page in the browser, so every request is held to public web sites:
// https only, no address literals, no single-label or local names, no name
// that resolves to this machine or a private network (redirects are checked
// the same way, at most a few), a time limit on each request and on the
// whole look-up, and a cap on the bytes read. No cookie, cache or
// credential outlives the process.
class SiteFetcher : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 0;
        QByteArray body;   // at most the bytes asked for
        bool cut = false;  // the body went on beyond them
        QUrl finalUrl;     // after redirects
    };
    using Done = std::function<void(std::optional<Answer>)>;

    explicit SiteFetcher(QObject* parent = nullptr);

    const SiteFetchPolicy& policy() const { return m_policy; }
    void setPolicy(SiteFetchPolicy policy) { m_policy = std::move(policy); }

    // Loads `url` and calls `done` once on this object's thread, unless
    // `context` is gone: with the answer (any status), or none when the
    // address is refused, cannot be reached, or `deadline` (seconds of the
    // platform clock's uptime) passes first.
    void load(const QUrl& url, qint64 maxBytes, double deadline, QObject* context, Done done);

    // Whether an address belongs to this machine, a private or shared
    // network, or no single host (loopback, link-local, unique-local,
    // carrier-grade shared, multicast, unspecified and documentation
    // ranges, IPv4 inside IPv6 included).
    static bool isNonPublicAddress(const QHostAddress& address);
    // Whether a host name may be asked at all: not empty, not an address
    // literal, at least two labels, not "localhost" or a name under it.
    static bool isPublicHostName(const QString& host);

private:
    friend class SiteLoad;
    QNetworkAccessManager m_network;
    SiteFetchPolicy m_policy;
};
