/*
 * Reads the state of the media players on the session bus and sends them commands. players() lists
 * the bus names, keeps one name for each connection, then asks each player in turn for its
 * properties, waiting for every answer, so the calling thread is blocked meanwhile. Nothing read
 * is stored: the two signal slots only emit changed(), and the listener has to call players()
 * again. What peers send is checked or cut on the way into the item, since any program may take
 * such a name.
 */
#include "platform/linux/MprisNowPlayingInfo.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QSet>

#include "platform/BoundedRead.h"
#include "platform/linux/DBusInput.h"

// The session bus connection is shared within the process, so our own player in
// MprisNowPlayingCenter has the same unique name as m_bus; players() relies on this to leave it
// out.
std::unique_ptr<NowPlayingInfo> NowPlayingInfo::createDefault() {
    return std::make_unique<MprisNowPlayingInfo>(QDBusConnection::sessionBus());
}

namespace {

constexpr char kPrefix[] = "org.mpris.MediaPlayer2.";
constexpr char kPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRoot[] = "org.mpris.MediaPlayer2";
constexpr char kPlayer[] = "org.mpris.MediaPlayer2.Player";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
// A player that takes longer than this counts as not answering this time;
// the next reading asks again.
constexpr int kTimeoutMs = 3000;
// Players may send anything; nothing longer is kept or shown.
constexpr qsizetype kMaxPeerText = 1000;

// Anything that does not read as a map becomes an empty one, so lookups in it yield invalid values
// and the item's texts stay empty.
QVariantMap mapOf(const QVariant& value) {
    return DBusInput::read<QVariantMap>(value).value_or(QVariantMap());
}

QStringList stringsOf(const QVariant& value) {
    // A plain string counts as a list of one, so "A" and ["A"] both show as "A", and ["A", "B"] as
    // "A, B".
    if (value.typeId() == QMetaType::QString) return {value.toString()};
    return DBusInput::read<QStringList>(value).value_or(QStringList());
}

QString trackIdOf(const QVariant& value) {
    // Takes the id as an object path or as plain text; the path that stands for no track becomes
    // an empty id.
    const QString id = value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                                           : value.toString();
    return id == kNoTrack ? QString() : id;
}

QDBusMessage busCall(const QString& method, const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method);
    call.setArguments(args);
    return call;
}

QString textOf(const QVariant& value) {
    return cutText(value.toString(), kMaxPeerText);
}

// A longer address is no picture or page anyone meant to show.
QString addressOf(const QVariant& value) {
    // Dropped whole, not cut as in textOf(), because a shortened address would lead elsewhere:
    // 1000 characters pass, 1001 give an empty string.
    const QString address = value.toString();
    return address.size() <= kMaxPeerText ? address : QString();
}

// Microseconds on the bus, seconds here.
double secondsOf(const QVariant& micro) {
    return micro.toLongLong() / 1e6;
}

}  // namespace

MprisNowPlayingInfo::MprisNowPlayingInfo(QDBusConnection bus) : m_bus(std::move(bus)) {}

void MprisNowPlayingInfo::startWatching() {
    // A second call must not connect again, or each signal would arrive twice. Without a bus the
    // flag stays false, so a later call can still start the watch.
    if (m_watching || !m_bus.isConnected()) return;
    m_watching = true;
    DBusInput::connect(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus", "NameOwnerChanged", "sss", this,
                       SLOT(onNameOwnerChanged(QString, QString, QString)));
    // Any program may be a player.
    DBusInput::connect(m_bus, QString(), kPath, kProperties, "PropertiesChanged", "sa{sv}as", this,
                       SLOT(onPropertiesChanged(QString)));
}

void MprisNowPlayingInfo::onNameOwnerChanged(const QString& name, const QString&, const QString&) {
    if (name.startsWith(kPrefix)) emit changed();
}

void MprisNowPlayingInfo::onPropertiesChanged(const QString& interface) {
    // The player's other interfaces report their changes on the same path and are ignored.
    if (interface == kPlayer) emit changed();
}

NowPlayingPlayers MprisNowPlayingInfo::players() {
    NowPlayingPlayers result;
    const QDBusMessage names = m_bus.call(busCall("ListNames", {}), QDBus::Block, kTimeoutMs);
    if (names.type() != QDBusMessage::ReplyMessage || names.arguments().isEmpty()) {
        // Having no session bus means no players, not a failure; a connected bus that gives no
        // list is one.
        result.failed = m_bus.isConnected();
        return result;
    }
    QStringList players;
    for (const QString& name : names.arguments().first().toStringList())
        if (name.startsWith(kPrefix)) players << name;
    // Sorting keeps the order steady between readings and settles which of several names for one
    // connection is kept: the first in the alphabet.
    players.sort();
    QSet<QString> seen{m_bus.baseService()};  // our own player stays out
    for (const QString& name : players) {
        const QDBusMessage owner =
            m_bus.call(busCall("GetNameOwner", {name}), QDBus::Block, kTimeoutMs);
        // The name may have been given up since ListNames; that is no failure.
        if (owner.type() != QDBusMessage::ReplyMessage || owner.arguments().isEmpty()) continue;
        const QString unique = owner.arguments().first().toString();
        if (seen.contains(unique)) continue;  // one player under several names
        seen.insert(unique);

        QDBusMessage getAll = QDBusMessage::createMethodCall(name, kPath, kProperties, "GetAll");
        getAll.setArguments({QString(kPlayer)});
        const QDBusMessage reply = m_bus.call(getAll, QDBus::Block, kTimeoutMs);
        // Once set, `failed` stays set, and the other players are still read: if the first of two
        // hangs, the result holds the second and is marked failed. Skipping here also spares a
        // hanging player's further calls, each of which could wait the full timeout.
        if (!DBusInput::hasSignature(reply, "a{sv}")) {
            // A player that went meanwhile is simply gone; one that hangs failed.
            result.failed = reply.errorName() == "org.freedesktop.DBus.Error.NoReply" ||
                            reply.errorName() == "org.freedesktop.DBus.Error.Timeout" ||
                            result.failed;
            continue;
        }
        const QVariantMap props = mapOf(reply.arguments().first());
        const QVariantMap metadata = mapOf(props.value("Metadata"));
        NowPlayingItem item;
        item.player = name;
        item.status = textOf(props.value("PlaybackStatus"));
        // A missing Rate would convert to 0, as if the track stood still, so normal speed is
        // assumed.
        item.rate = props.contains("Rate") ? props.value("Rate").toDouble() : 1.0;
        item.trackId = cutText(trackIdOf(metadata.value("mpris:trackid")), kMaxPeerText);
        item.title = textOf(metadata.value("xesam:title"));
        item.artist = cutText(stringsOf(metadata.value("xesam:artist")).join(", "), kMaxPeerText);
        item.album = textOf(metadata.value("xesam:album"));
        item.url = addressOf(metadata.value("xesam:url"));
        item.artUrl = addressOf(metadata.value("mpris:artUrl"));
        // 215000000 microseconds become 215.0 seconds; a missing or negative length becomes 0.
        item.duration = std::max(0.0, secondsOf(metadata.value("mpris:length")));
        // Players do not signal the position; some leave it out of GetAll.
        QVariant position = props.value("Position");
        // Get wraps its value in a variant of its own, unlike the entries of GetAll's map, hence
        // the unwrapping. If this call fails too, the position reads 0.
        if (!position.isValid()) {
            QDBusMessage get = QDBusMessage::createMethodCall(name, kPath, kProperties, "Get");
            get.setArguments({QString(kPlayer), QString("Position")});
            const QDBusMessage answer = m_bus.call(get, QDBus::Block, kTimeoutMs);
            if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty())
                position = answer.arguments().first().value<QDBusVariant>().variant();
        }
        item.position = std::max(0.0, secondsOf(position));

        getAll.setArguments({QString(kRoot)});
        // value(0) gives an invalid variant when the reply has no arguments, where first() would
        // need one. The item is kept even without these details.
        const QVariantMap root =
            mapOf(m_bus.call(getAll, QDBus::Block, kTimeoutMs).arguments().value(0));
        item.applicationId = textOf(root.value("DesktopEntry"));
        if (item.applicationId.isEmpty()) item.applicationId = textOf(root.value("Identity"));
        const QDBusMessage pid =
            m_bus.call(busCall("GetConnectionUnixProcessID", {name}), QDBus::Block, kTimeoutMs);
        if (pid.type() == QDBusMessage::ReplyMessage && !pid.arguments().isEmpty())
            item.pid = pid.arguments().first().toLongLong();
        result.items << item;
    }
    return result;
}

void MprisNowPlayingInfo::send(const QString& player, Command command) {
    // Only names under the MPRIS prefix are sent commands, whatever the caller passes in.
    if (!player.startsWith(kPrefix)) return;
    const char* method = command == Command::next       ? "Next"
                         : command == Command::previous ? "Previous"
                                                        : "PlayPause";
    // The reply is not waited for, so a player that has gone or refuses is not reported to the
    // caller.
    m_bus.asyncCall(QDBusMessage::createMethodCall(player, kPath, kPlayer, method));
}
