/*
 * Loads web pages under a fixed set of limits. Each load() creates a SiteLoad that lives as a
 * child of the fetcher and deletes itself when finished. Control runs from request(), which checks
 * the URL and has the name resolved, to send(), which checks the addresses and starts the request,
 * then through read() to ended(). A redirect goes back to request(), so each hop meets the same
 * checks. Every outcome passes through finish(), whose flag keeps the callback from running twice.
 */
#include "companions/browser/sites/SiteFetcher.h"

#include <QNetworkReply>
#include <QPointer>
#include <algorithm>
#include <array>
#include <limits>

#include "platform/Clock.h"
#include "platform/HostResolver.h"
#include "platform/Platform.h"

namespace {

// A browser's own user agent, so that sites send the page a browser gets.
constexpr char kUserAgent[] =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/18.0 Safari/605.1.15";
// Bytes buffered by the network layer ahead of our reading.
constexpr qint64 kReadBuffer = 64 * 1024;

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool inAnySubnet(const QHostAddress& address, const QList<QPair<QHostAddress, int>>& subnets) {
    return std::any_of(subnets.cbegin(), subnets.cend(),
                       [&address](const auto& subnet) { return address.isInSubnet(subnet); });
}

QList<QPair<QHostAddress, int>> subnets(std::initializer_list<const char*> texts) {
    QList<QPair<QHostAddress, int>> list;
    for (const char* text : texts)
        list.append(QHostAddress::parseSubnet(QString::fromLatin1(text)));
    return list;
}

}  // namespace

// One load: the address checks, the name's resolution, the request and the
// redirects it is sent on, until `done` has been called once.
class SiteLoad : public QObject {
public:
    // The timer set here covers the whole load, name resolution and redirects included. A deadline
    // already past is clamped to a zero delay.
    SiteLoad(SiteFetcher& fetcher, qint64 maxBytes, double deadline, QObject* context,
             SiteFetcher::Done done)
        : QObject(&fetcher),
          m_fetcher(fetcher),
          m_maxBytes(maxBytes),
          m_deadline(deadline),
          m_context(context),
          m_done(std::move(done)) {
        const double left = m_deadline - Platform::get<Clock>().uptime();
        Platform::get<Clock>().after(std::max(0.0, left), this, [this] { finish(std::nullopt); });
    }

    // The entry point for the first URL and for each redirect target. A refusal calls finish()
    // directly, so `done` can run before load() has returned.
    void request(const QUrl& url) {
        const SiteFetchPolicy& policy = m_fetcher.policy();
        const bool schemeAllowed =
            url.scheme() == u"https" || (policy.allowHttp && url.scheme() == u"http");
        if (!url.isValid() || !schemeAllowed || !url.userInfo().isEmpty() ||
            !SiteFetcher::isPublicHostName(url.host()) ||
            Platform::get<Clock>().uptime() >= m_deadline) {
            finish(std::nullopt);
            return;
        }
        Platform::get<HostResolver>().lookUp(
            url.host(), this,
            [this, url](const QList<QHostAddress>& addresses) { send(url, addresses); });
    }

private:
    void send(const QUrl& url, const QList<QHostAddress>& addresses) {
        const QList<QHostAddress>& trusted = m_fetcher.policy().trustedAddresses;
        const bool refused = std::any_of(addresses.cbegin(), addresses.cend(), [&](const auto& a) {
            return SiteFetcher::isNonPublicAddress(a) && !trusted.contains(a);
        });
        if (addresses.isEmpty() || refused) {
            finish(std::nullopt);
            return;
        }
        // The request goes to the address just checked, so that a second
        // resolution of the name cannot lead it elsewhere.
        const QHostAddress& address = addresses.first();
        QUrl pinned = url;
        // An IPv6 address needs brackets in a URL, or its colons would be read as the start of a
        // port.
        pinned.setHost(address.protocol() == QAbstractSocket::IPv6Protocol
                           ? u'[' + address.toString() + u']'
                           : address.toString());
        QNetworkRequest request(pinned);
        // The URL now holds an address, so the server must be told the site's name separately,
        // with the port if one was given, as in "example.org:8443".
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        if (url.port() != -1) host += ':' + QByteArray::number(url.port());
        request.setRawHeader("Host", host);
        // The certificate is checked against the site's name. Without this it would be compared
        // with the address in the URL, and HTTPS sites would fail.
        request.setPeerVerifyName(url.host());
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
        // Qt must not follow redirects itself, as the next host would then skip the checks in
        // request() and send().
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute,
                             QNetworkRequest::Manual);

        // One SiteLoad serves all hops, so what the previous answer left behind must go before the
        // next begins.
        m_body.clear();
        m_cut = false;
        m_timedOut = false;
        QNetworkReply* reply = m_fetcher.m_network.get(request);
        reply->setParent(this);
        // Limits what Qt holds before read() takes it, so a large body cannot pile up in memory
        // beyond the cap.
        reply->setReadBufferSize(kReadBuffer);
        m_reply = reply;
        const double left = m_deadline - Platform::get<Clock>().uptime();
        // A single request gets its own time limit or what remains of the whole load, whichever is
        // shorter. The reply is the timer's context, so the timer does not outlive it.
        Platform::get<Clock>().after(std::min(m_fetcher.policy().requestTimeout, left), reply,
                                     [this, reply] {
                                         // Set before abort(), which emits finished() at once:
                                         // ended() runs inside that call and must already see the
                                         // flag.
                                         m_timedOut = true;
                                         reply->abort();
                                     });
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { read(reply); });
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] { ended(reply, url); });
    }

    void read(QNetworkReply* reply) {
        if (m_cut) return;
        // Never reads beyond the cap: with a cap of 100 bytes and 60 held, at most 40 more are
        // taken. A body of exactly 100 bytes is not marked as cut, since nothing remains to be
        // read.
        m_body += reply->read(m_maxBytes - m_body.size());
        if (m_body.size() >= m_maxBytes && reply->bytesAvailable() > 0) {
            m_cut = true;
            reply->abort();
        }
    }

    void ended(QNetworkReply* reply, const QUrl& url) {
        reply->deleteLater();
        if (m_reply == reply) m_reply = nullptr;
        // finish() aborts a running reply, which leads back here. The flag is already set by then,
        // so nothing is reported again.
        if (m_finished) return;
        if (m_timedOut) {
            finish(std::nullopt);
            return;
        }
        // Takes the bytes that came with the end of the reply and were not yet read.
        if (!m_cut) read(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        if (!m_cut && isRedirect(status) && !location.isEmpty()) {
            // Counted before the comparison: with a maximum of 5, five redirects are followed and
            // the sixth ends the load without an answer.
            if (++m_redirects > m_fetcher.policy().maxRedirects) {
                finish(std::nullopt);
                return;
            }
            // `url` still carries the site's name, not the address, so a relative Location such as
            // "/home" resolves against the right host.
            request(url.resolved(QUrl::fromEncoded(location)));
            return;
        }
        if (status == 0) {  // no HTTP answer at all
            finish(std::nullopt);
            return;
        }
        finish(SiteFetcher::Answer{status, m_body, m_cut, url});
    }

    void finish(std::optional<SiteFetcher::Answer> answer) {
        if (m_finished) return;
        // The flag is set before abort() and the callback, both of which can lead back into this
        // object.
        m_finished = true;
        if (m_reply) m_reply->abort();
        // The QPointer turns null when the context is destroyed. The answer is then dropped, but
        // the load still cleans itself up.
        if (m_context) m_done(std::move(answer));
        deleteLater();
    }

    SiteFetcher& m_fetcher;
    const qint64 m_maxBytes;
    const double m_deadline;
    QPointer<QObject> m_context;
    SiteFetcher::Done m_done;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_cut = false;
    bool m_timedOut = false;
    bool m_finished = false;
    int m_redirects = 0;
};

SiteFetcher::SiteFetcher(QObject* parent) : QObject(parent) {}

void SiteFetcher::load(const QUrl& url, qint64 maxBytes, double deadline, QObject* context,
                       Done done) {
    auto* load = new SiteLoad(*this, maxBytes, deadline, context, std::move(done));
    load->request(url);
}

bool SiteFetcher::isNonPublicAddress(const QHostAddress& address) {
    static const auto v4 = subnets({
        "0.0.0.0/8",
        "10.0.0.0/8",
        "100.64.0.0/10",
        "127.0.0.0/8",
        "169.254.0.0/16",
        "172.16.0.0/12",
        "192.0.0.0/24",
        "192.0.2.0/24",
        "192.168.0.0/16",
        "198.18.0.0/15",
        "198.51.100.0/24",
        "203.0.113.0/24",
        "224.0.0.0/4",
        "240.0.0.0/4",
    });
    static const auto v6 = subnets({
        "::/127",
        "fc00::/7",
        "fe80::/10",
        "fec0::/10",
        "ff00::/8",
        "2001:db8::/32",
        "64:ff9b::/96",
        "100::/64",
    });
    if (address.isNull()) return true;
    bool mapped = false;
    const quint32 inner = address.toIPv4Address(&mapped);
    if (mapped) return inAnySubnet(QHostAddress(inner), v4);
    return inAnySubnet(address, v6);
}

bool SiteFetcher::isPublicHostName(const QString& host) {
    QString name = host.toLower();
    // A final dot only marks a name as fully qualified. It is removed so that "localhost." cannot
    // pass as a different name and "example.org." is not refused for an empty label.
    if (name.endsWith(u'.')) name.chop(1);
    if (name.isEmpty() || !QHostAddress(name).isNull()) return false;
    const QStringList labels = name.split(u'.');
    if (labels.size() < 2 || labels.contains(QString())) return false;
    if (name == u"localhost" || name.endsWith(u".localhost")) return false;
    // A numeric last label is an address in another spelling ("127.1").
    bool numeric = false;
    // Base 0 accepts hexadecimal and octal spellings too, so a last label of "0x1" counts as
    // numeric.
    labels.last().toULongLong(&numeric, 0);
    return !numeric;
}
