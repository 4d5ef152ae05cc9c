#include "platform/linux/MprisNowPlayingInfo.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/BoundedRead.h"

std::unique_ptr<NowPlayingInfo> NowPlayingInfo::createDefault() {
    return std::make_unique<MprisNowPlayingInfo>(QDBusConnection::sessionBus());
}

namespace {

constexpr char kPrefix[] = "org.mpris.MediaPlayer2.";
constexpr char kPath[] = "/org/mpris/MediaPlayer2";
constexpr char kPlayer[] = "org.mpris.MediaPlayer2.Player";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
// Players may send anything; nothing longer is kept or shown.
constexpr qsizetype kMaxPeerText = 1000;
// A busy player may answer long after Qt's usual 25 s; its answer still counts.
constexpr int kGetAllTimeoutMs = 10 * 60 * 1000;

QVariantMap mapOf(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

QStringList stringsOf(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>());
    return value.toStringList();
}

QString textOf(const QVariant& value) {
    return cutText(value.toString(), kMaxPeerText);
}

}  // namespace

MprisNowPlayingInfo::MprisNowPlayingInfo(QDBusConnection bus) : m_bus(std::move(bus)) {}

void MprisNowPlayingInfo::startWatching() {
    if (m_watching || !m_bus.isConnected()) return;
    m_watching = true;
    m_bus.connect("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "NameOwnerChanged", this, SLOT(onNameOwnerChanged(QString, QString, QString)));
    m_bus.connect(QString(), kPath, kProperties, "PropertiesChanged", this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    const QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames");
    m_bus.callWithCallback(call, this, SLOT(onNames(QDBusMessage)));
}

void MprisNowPlayingInfo::onNames(const QDBusMessage& reply) {
    if (reply.arguments().isEmpty()) return;
    for (const QString& name : reply.arguments().first().toStringList()) {
        if (!name.startsWith(kPrefix)) continue;
        auto* watcher =
            new QDBusPendingCallWatcher(m_bus.interface()->asyncCall("GetNameOwner", name), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* w) {
                    const QDBusPendingReply<QString> owner = *w;
                    if (owner.isValid()) addPlayer(owner.value());
                    w->deleteLater();
                });
    }
}

void MprisNowPlayingInfo::onNameOwnerChanged(const QString& name, const QString& oldOwner,
                                             const QString& newOwner) {
    if (!name.startsWith(kPrefix)) return;
    if (!oldOwner.isEmpty() && m_players.remove(oldOwner)) {
        m_order.removeAll(oldOwner);
        emit changed();
    }
    if (!newOwner.isEmpty()) addPlayer(newOwner);
}

void MprisNowPlayingInfo::addPlayer(const QString& owner) {
    if (!m_order.contains(owner)) m_order << owner;
    m_players.insert(owner, m_players.value(owner));
    QDBusMessage call = QDBusMessage::createMethodCall(owner, kPath, kProperties, "GetAll");
    call.setArguments({QString(kPlayer)});
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kGetAllTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, owner](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<QVariantMap> reply = *w;
                w->deleteLater();
                if (!m_players.contains(owner)) return;
                if (reply.isValid())
                    apply(owner, reply.value());
                else if (reply.error().type() == QDBusError::NoReply ||
                         reply.error().type() == QDBusError::Timeout)
                    addPlayer(owner);  // still there, only slow: ask again
            });
}

void MprisNowPlayingInfo::onPropertiesChanged(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    if (args.size() < 2 || args[0].toString() != kPlayer) return;
    // Only players seen through their MPRIS name count.
    if (!m_players.contains(message.service())) return;
    apply(message.service(), mapOf(args[1]));
}

void MprisNowPlayingInfo::apply(const QString& owner, const QVariantMap& properties) {
    Player& player = m_players[owner];
    if (properties.contains("PlaybackStatus"))
        player.status = textOf(properties.value("PlaybackStatus"));
    if (properties.contains("Metadata")) {
        const QVariantMap metadata = mapOf(properties.value("Metadata"));
        player.item.title = textOf(metadata.value("xesam:title"));
        player.item.artist =
            cutText(stringsOf(metadata.value("xesam:artist")).join(", "), kMaxPeerText);
        // A longer address is no picture anyone meant to show.
        const QString art = metadata.value("mpris:artUrl").toString();
        player.item.artworkUrl = art.size() <= kMaxPeerText ? QUrl(art) : QUrl();
        player.hasTrack = !player.item.title.isEmpty();
    }
    player.item.playing = player.status == "Playing";
    emit changed();
}

QString MprisNowPlayingInfo::currentOwner() const {
    QString paused;
    for (const QString& owner : m_order) {
        const Player& player = m_players[owner];
        if (!player.hasTrack) continue;
        if (player.status == "Playing") return owner;
        if (player.status == "Paused" && paused.isEmpty()) paused = owner;
    }
    return paused;
}

std::optional<NowPlayingItem> MprisNowPlayingInfo::current() const {
    const QString owner = currentOwner();
    if (owner.isEmpty()) return std::nullopt;
    return m_players[owner].item;
}

void MprisNowPlayingInfo::command(const QString& method) {
    const QString owner = currentOwner();
    if (owner.isEmpty()) return;
    m_bus.asyncCall(QDBusMessage::createMethodCall(owner, kPath, kPlayer, method));
}

void MprisNowPlayingInfo::previous() {
    command("Previous");
}
void MprisNowPlayingInfo::playPause() {
    command("PlayPause");
}
void MprisNowPlayingInfo::next() {
    command("Next");
}
