/*
 * Fetches the feed, compares the version it names with the running one and publishes the outcome
 * as a state. checkQuietly() enters Checking and sends the request; the network manager's finished
 * signal then brings the reply to finished(), which settles on UpToDate, Failed or Available.
 * install() acts only in the last of these.
 */
#include "core/UpdateChecker.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVersionNumber>

#include "core/AppLog.h"
#include "core/AppVersion.h"
#include "core/Settings.h"
#include "core/WebRequest.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

constexpr int kTimeoutMs = 15000;
constexpr qint64 kMaxFeedBytes = 64 * 1024;

}  // namespace

UpdateChecker& UpdateChecker::shared() {
    return ServiceRegistry::get<UpdateChecker>();
}

UpdateChecker::UpdateChecker() : m_network(new QNetworkAccessManager(this)) {
    m_network->setTransferTimeout(kTimeoutMs);
    connect(m_network, &QNetworkAccessManager::finished, this, &UpdateChecker::finished);
}

void UpdateChecker::checkQuietly() {
    if (m_state == State::Checking) return;
    const QUrl feed(Settings::updateFeed.value());
    if (!WebRequest::isWebAddress(feed)) return setState(State::NoFeed);
    setState(State::Checking);
    WebRequest::get(*m_network, feed, kMaxFeedBytes);
}

void UpdateChecker::finished(QNetworkReply* reply) {
    reply->deleteLater();
    auto fail = [this](const QString& why) {
        qCInfo(lcApp).noquote() << "Brimlet aktualizacja: błąd" << why;
        if (m_state == State::Checking) setState(State::Failed);
    };
    if (reply->error() != QNetworkReply::NoError) return fail(reply->errorString());
    const QJsonObject feed =
        QJsonDocument::fromJson(WebRequest::body(reply, kMaxFeedBytes)).object();
    const QString version = feed.value("version").toString();
    // A body that is not a JSON object parses to an empty one, so it fails here like a feed that
    // lacks the version.
    if (QVersionNumber::fromString(version).isNull()) return fail("feed without a version");
    if (!isNewer(version, appShortVersion())) {
        qCInfo(lcApp).noquote() << QString("Brimlet aktualizacja: brak nowszej (%1)").arg(version);
        return setState(State::UpToDate);
    }
    qCInfo(lcApp).noquote() << "Brimlet aktualizacja: jest" << version;
    const QUrl page(feed.value("url").toString());
    // Set before the state, so a listener of stateChanged can already call install(). Any other
    // kind of address becomes an empty URL: the version is still announced, but install() does
    // nothing.
    m_releasePage = WebRequest::isWebAddress(page) ? page : QUrl();
    setState(State::Available, version);
}

void UpdateChecker::install() {
    if (m_state == State::Available && m_releasePage.isValid())
        Platform::get<Workspace>().openUrl(m_releasePage);
}

// Segments compare as numbers, so 1.10 is later than 1.9.
bool UpdateChecker::isNewer(const QString& candidate, const QString& current) {
    // 1.2.0 and 1.2 are one version.
    return QVersionNumber::compare(QVersionNumber::fromString(candidate).normalized(),
                                   QVersionNumber::fromString(current).normalized()) > 0;
}

void UpdateChecker::setState(State state, const QString& version) {
    // A call without a version clears the old one, so only Available carries one.
    if (state == m_state && version == m_version) return;
    m_state = state;
    m_version = version;
    emit stateChanged();
}
