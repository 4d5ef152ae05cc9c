/*
 * Presents the shared now-playing service to the music widget. Values are read from the service on
 * every call, so no copy can go stale; the view model itself keeps only the active flag and the
 * tick timer. The service's signals come in through the constructor and go out as changed, for
 * what the track determines, and progressChanged, for what also moves with time. Commands are
 * passed straight to the service, and their effect shows when it signals back.
 */
#include "views/MusicViewModel.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "media/AudioApps.h"
#include "media/NowPlayingService.h"
#include "platform/ApplicationDirectory.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

const std::optional<Track>& track() {
    return NowPlayingService::shared().track();
}

}  // namespace

MusicViewModel::MusicViewModel(QObject* parent) : QObject(parent) {
    NowPlayingService& music = NowPlayingService::shared();
    // Only a new track can alter whether there is progress to tick for, so it goes through
    // update(); artwork and player changes just have the properties read again.
    connect(&music, &NowPlayingService::trackChanged, this, &MusicViewModel::update);
    connect(&music, &NowPlayingService::artworkChanged, this, &MusicViewModel::changed);
    connect(&music, &NowPlayingService::playerChanged, this, &MusicViewModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::musicFullCover.is(key)) emit changed();
            });
}

QString MusicViewModel::timeText(double seconds) {
    // NaN, infinite and negative times become 0:00, as converting a non-finite double to an
    // integer is undefined. 3725.9 gives 62:05.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const qint64 whole = qint64(std::floor(seconds));
    return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
}

void MusicViewModel::setActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    emit activeChanged();
    update();
}

void MusicViewModel::update() {
    // The progress redraws once a second while it shows, and only then.
    const bool ticking = m_active && hasProgress();
    // The timer exists exactly while it is needed, so repeated updates neither start a second one
    // nor restart the running second.
    if (ticking && !m_tick) {
        m_tick = Platform::get<Clock>().every(1.0, 0.0, this, [this] { emit progressChanged(); });
    } else if (!ticking && m_tick) {
        m_tick->stop();
        // Deletion waits for the event loop, so the timer object outlives any of its own callbacks
        // still on the stack.
        m_tick->deleteLater();
        m_tick = nullptr;
    }
    emit changed();
    emit progressChanged();
}

QString MusicViewModel::layout() const {
    if (!track()) return QStringLiteral("empty");
    const bool cover = Settings::musicFullCover.value();
    // The cover layout needs artwork as well as the setting; without a picture the compact one is
    // used.
    return NowPlayingService::shared().artwork() && cover ? QStringLiteral("cover")
                                                          : QStringLiteral("compact");
}

QString MusicViewModel::title() const {
    return track() ? track()->title : QString();
}

QString MusicViewModel::artist() const {
    return track() ? track()->artist : QString();
}

QString MusicViewModel::playSymbol() const {
    // The symbol shows what a press will do, not the current state.
    return track() && track()->isPlaying ? QStringLiteral("pause.fill")
                                         : QStringLiteral("play.fill");
}

QString MusicViewModel::transportReason() const {
    return NowPlayingService::shared().transportUnavailableReason();
}

QImage MusicViewModel::artwork() const {
    return NowPlayingService::shared().artwork().value_or(QImage());
}

bool MusicViewModel::hasProgress() const {
    return track() && track()->duration > 0;
}

double MusicViewModel::shownPosition() const {
    if (!hasProgress()) return 0;
    double elapsed = track()->position;
    // The service's position dates from fetchedAt, so playing time since then is added: 30 s
    // fetched 2.5 s ago shows as 32.5. Paused, the position stands as fetched.
    if (track()->isPlaying)
        elapsed += track()->fetchedAt.msecsTo(Platform::get<Clock>().now()) / 1000.0;
    // Keeps the result in the track when it has run past its end or the clock was set back. The
    // check above guarantees a duration over 0, which the clamp needs for its bounds.
    return std::clamp(elapsed, 0.0, track()->duration);
}

QString MusicViewModel::durationText() const {
    return hasProgress() ? timeText(track()->duration) : QString();
}

double MusicViewModel::fraction() const {
    return hasProgress() ? shownPosition() / track()->duration : 0;
}

QUrl MusicViewModel::badgeIcon() const {
    if (!track()) return {};
    QString id = track()->bundleID;
    // A track without a bundle ID is looked up by its source's raw value instead, except for the
    // system source, which then has no badge.
    if (id.isEmpty() && track()->source != Track::Source::system)
        id = Track::rawValue(track()->source);
    if (id.isEmpty()) return {};
    const auto app = Platform::get<ApplicationDirectory>().application(id);
    if (!app || app->iconPath.isEmpty()) return {};
    return QUrl::fromLocalFile(app->iconPath);
}

bool MusicViewModel::showsHideButton() const {
    // Hiding works on an application, so the track must come from the system source with a known
    // bundle ID, and not from this application itself.
    return track() && track()->source == Track::Source::system && !track()->fromMediaPlayer &&
           !track()->bundleID.isEmpty() && track()->bundleID != AudioApps::ownBundleID();
}

void MusicViewModel::previous() {
    NowPlayingService::shared().previous();
}
void MusicViewModel::playPause() {
    NowPlayingService::shared().playPause();
}
void MusicViewModel::next() {
    NowPlayingService::shared().next();
}
void MusicViewModel::hideApp() {
    NowPlayingService::shared().hideCurrentApp();
}
