/*
 * Samples the battery, the front application, playback, the processor load, input idle times and
 * the hour, and turns them into one mood. Each refresh has two steps: readInputs() gathers its
 * values at once, then m_queue finds the applications making sound off the main thread, and the
 * mood rule runs when that answer is back. start() and stop() count users, so the timer and the
 * resources held with it last from the first start() to the last stop().
 */
#include "pet/PetModel.h"

#include "activities/BatteryService.h"
#include "activities/SystemStats.h"
#include "companions/common/FullScreenWatcher.h"
#include "core/Settings.h"
#include "media/AudioApps.h"
#include "media/NowPlayingService.h"
#include "platform/AudioStreams.h"
#include "platform/Clock.h"
#include "platform/InputActivity.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

constexpr double kInterval = 3.0;

}  // namespace

PetModel& PetModel::shared() {
    return ServiceRegistry::get<PetModel>();
}

PetModel::~PetModel() {
    // Waits for a sound query still under way, so that it does not outlive the model.
    m_queue.drain();
}

void PetModel::start() {
    ++m_users;
    if (m_timer) return;
    SystemStats::shared().start();
    Platform::get<InputActivity>().retainKeys();
    // The first mood is worked out now instead of one interval later.
    refresh();
    m_timer = Platform::get<Clock>().every(kInterval, 0.0, this, [this] { refresh(); });
}

void PetModel::stop() {
    if (m_users > 1) {
        --m_users;
        return;
    }
    // One user or none was left: a surplus stop() leaves the count at 0 and not at -1.
    m_users = 0;
    if (!m_timer) return;
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
    SystemStats::shared().stop();
    Platform::get<InputActivity>().releaseKeys();
}

MoodInputs PetModel::readInputs() {
    MoodInputs in;
    in.debugPet = Settings::debugPet.stored();
    if (const auto battery = readMacBattery())
        in.battery = MoodInputs::Battery{battery->onAC, battery->percent};
    in.fullScreen = FullScreenWatcher::shared().active();
    // An application without a bundle id counts as no front application.
    if (const auto front = Platform::get<Workspace>().frontApplication(); front)
        if (!front->bundleId.isEmpty()) in.frontAppId = front->bundleId;
    const auto& track = NowPlayingService::shared().track();
    in.trackPlaying = track && track->isPlaying;
    in.cpu = SystemStats::shared().cpu();
    const InputActivity& input = Platform::get<InputActivity>();
    in.sinceKeyDown = input.secondsSinceKeyDown();
    in.sinceInput = input.secondsSinceInput();
    in.hour = Platform::get<Clock>().now().toLocalTime().time().hour();
    return in;
}

QStringList PetModel::playingApplicationIds(const QList<RunningApplication>& running,
                                            const QStringList& ignored) {
    QStringList ids;
    for (const RunningApplication& app : AudioApps::currentlyPlaying(
             Platform::get<AudioStreams>().playingStreams(), running, ignored))
        if (!app.bundleId.isEmpty()) ids << app.bundleId;
    return ids;
}

void PetModel::refresh() {
    const MoodInputs in = readInputs();
    const QList<RunningApplication> running = Platform::get<Workspace>().runningApplications();
    const QStringList ignored = AudioApps::ignored();
    // The sound server is asked off the main thread; the rule runs when it answers.
    m_queue.run<QStringList>(
        this, [running, ignored] { return playingApplicationIds(running, ignored); },
        [this, in](QStringList playing) {
            MoodInputs all = in;
            all.playingAppIds = std::move(playing);
            publish(NotchPet::currentMood(all));
        });
}

void PetModel::publish(NotchPet::Mood mood) {
    // Views hear of real changes alone; m_mood starts as Awake, so a first result of Awake stays
    // silent.
    if (mood == m_mood) return;
    m_mood = mood;
    emit moodChanged();
}
