#include "platform/linux/MprisNowPlayingCenter.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QRegularExpression>

std::unique_ptr<NowPlayingCenter> NowPlayingCenter::createDefault() {
    return std::make_unique<MprisNowPlayingCenter>();
}

namespace {

constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";

// org.mpris.MediaPlayer2: who we are; we neither raise nor quit on request.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    explicit MprisRoot(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    bool no() const { return false; }
    QString identity() const { return "Brimlet"; }
    QStringList none() const { return {}; }

public slots:
    void Raise() {}
    void Quit() {}
};

// org.mpris.MediaPlayer2.Player: the radio's station and title, and the
// commands it takes. A live stream has no position to seek.
class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MprisPlayer(MprisNowPlayingCenter* center)
        : QDBusAbstractAdaptor(center), m_center(center) {}
    QString playbackStatus() const { return m_center->playbackStatus(); }
    double one() const { return 1.0; }
    qlonglong position() const { return 0; }
    QVariantMap metadata() const { return m_center->metadata(); }
    bool canControl() const { return m_center->canControl(); }
    bool no() const { return false; }

public slots:
    void PlayPause() { m_center->command(NowPlayingCenter::Command::togglePlayPause); }
    void Play() { m_center->command(NowPlayingCenter::Command::play); }
    void Pause() { m_center->command(NowPlayingCenter::Command::pause); }
    void Next() { m_center->command(NowPlayingCenter::Command::nextTrack); }
    void Previous() { m_center->command(NowPlayingCenter::Command::previousTrack); }
    // The radio knows no stop of its own: pausing is its stop.
    void Stop() { m_center->command(NowPlayingCenter::Command::pause); }
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

private:
    MprisNowPlayingCenter* m_center;
};

}  // namespace

MprisNowPlayingCenter::MprisNowPlayingCenter() : m_bus(QDBusConnection::sessionBus()) {
    new MprisRoot(this);
    new MprisPlayer(this);
}

QString MprisNowPlayingCenter::playbackStatus() const {
    switch (m_state) {
        case PlaybackState::playing:
            return "Playing";
        case PlaybackState::paused:
            return "Paused";
        case PlaybackState::stopped:
            break;
    }
    return "Stopped";
}

QVariantMap MprisNowPlayingCenter::metadata() const {
    if (!m_info) return {};
    // A track id is an object path: only letters, digits and "_" in its parts.
    static const QRegularExpression notAllowed("[^A-Za-z0-9_]");
    QString id = m_info->trackId;
    id.replace(notAllowed, "_");
    return {
        {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/com/quillfen/Brimlet/track/" +
                                                              (id.isEmpty() ? "none" : id)))},
        {"xesam:title", m_info->title},
        {"xesam:artist", QStringList{m_info->artist}},
    };
}

void MprisNowPlayingCenter::publish(const std::optional<Info>& info, PlaybackState state) {
    if (m_info == info && m_state == state) return;
    const bool hadItem = hasItem();
    m_info = info;
    m_state = state;
    if (!m_bus.isConnected() || !m_handler) return;
    if (hasItem() != hadItem) {
        ownName(hasItem());
        if (!hasItem()) return;
    }
    QDBusMessage changed =
        QDBusMessage::createSignal(kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    changed << QString(kPlayer)
            << QVariantMap{{"PlaybackStatus", playbackStatus()}, {"Metadata", metadata()}}
            << QStringList();
    m_bus.send(changed);
}

void MprisNowPlayingCenter::setCommandHandler(CommandHandler handler) {
    m_handler = std::move(handler);
    if (!m_bus.isConnected()) return;
    m_bus.registerObject(kPath, this, QDBusConnection::ExportAdaptors);
    if (hasItem()) ownName(true);
}

// The name is held only while there is an item: an idle player on the bus
// would take the commands meant for the players that do play (playerctl and
// the desktop's media keys address the first player they find).
void MprisNowPlayingCenter::ownName(bool own) {
    // Sent without waiting: the answer changes nothing here.
    QDBusMessage request =
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", own ? "RequestName" : "ReleaseName");
    request << QString(kService);
    if (own) request << 4u /* do not queue */;
    m_bus.asyncCall(request);
}

void MprisNowPlayingCenter::command(Command command) {
    if (m_handler) m_handler(command);
}

#include "MprisNowPlayingCenter.moc"
