/*
 * Keeps the list of recording applications, the camera flag and the microphone's mute state up to
 * date. A change signal from a back end leads to `read`, which gathers raw data on a queue, and
 * then to `apply`, which works out the applications and updates the members through setters that
 * signal real changes only. `toggleMicMute` uses the same queue and applies its result in the same
 * two steps. `start` has to be called once before changes are followed.
 */
#include "activities/PrivacyMonitor.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QVariantMap>

#include "core/Settings.h"
#include "platform/ApplicationDirectory.h"
#include "platform/CameraUsage.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

// A device without a mute switch counts as muted below this volume.
constexpr float kSilentVolume = 0.001f;
// The volume to restore when no usable earlier one is known.
constexpr float kRestoredVolume = 0.75f;

}  // namespace

PrivacyMonitor& PrivacyMonitor::shared() {
    return ServiceRegistry::get<PrivacyMonitor>();
}

PrivacyMonitor* PrivacyMonitor::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take ownership of the singleton and delete an object that
    // the registry hands out.
    QJSEngine::setObjectOwnership(&shared(), QJSEngine::CppOwnership);
    return &shared();
}

PrivacyMonitor::PrivacyMonitor() = default;

// Identifiers that are never listed, even when an application with that identifier is running.
const QSet<QString>& PrivacyMonitor::ignoredBundleIDs() {
    static const QSet<QString> ids{"com.apple.corespeechd", "com.apple.CoreSpeech",
                                   "com.apple.siri", "com.apple.assistantd",
                                   "com.apple.SpeechRecognitionCore"};
    return ids;
}

void PrivacyMonitor::start() {
    if (m_started) return;
    m_started = true;
#ifndef NDEBUG
    // The developer list stands in for real monitoring; a release build never
    // lets a setting hide real recording.
    if (const auto list = Settings::debugPrivacy.stored()) {
        // Returning before the connections are made keeps real readings from replacing the list.
        startDeveloperList(*list);
        return;
    }
#endif
    auto& input = Platform::get<AudioInput>();
    auto& cameras = Platform::get<CameraUsage>();
    // The connections precede `startWatching`, so a change announced while watching begins is not
    // missed. The call at the end fetches the state that existed before any change.
    connect(&input, &AudioInput::changed, this, [this] { read(Microphone); });
    connect(&cameras, &CameraUsage::changed, this, [this] { read(Camera); });
    input.startWatching();
    cameras.startWatching();
    read(Microphone | Camera);
}

void PrivacyMonitor::startDeveloperList(const QString& list) {
    QList<App> apps;
    bool camera = false;
    // "camera" sets the flag and any other piece becomes an application:
    // "camera,org.example.Player" gives the camera and one entry. Pieces are not trimmed, so a
    // space after a comma becomes part of the identifier.
    for (const QString& piece : list.split(',', Qt::SkipEmptyParts)) {
        if (piece == "camera")
            camera = true;
        else
            apps.append(makeApp(piece));
    }
    setMicApps(apps);
    setCameraOn(camera);
}

// One reading at a time: the changes announced while one runs are read
// together once it is done, so a burst of them costs one more.
void PrivacyMonitor::read(int sources) {
    // Sources are bits, so repeated announcements merge. If Camera (2) and Microphone (1) are
    // announced during a reading, `m_pending` becomes 3 and a single further reading covers both.
    m_pending |= sources;
    if (m_reading) return;
    m_reading = true;
    // Taken and cleared before the job is queued, so that whatever is announced from here on
    // counts as new.
    const int now = std::exchange(m_pending, 0);
    m_queue.run<Reading>(
        this,
        [now] {
            // This function fills a local `Reading` and leaves the members alone; they change in
            // the second function.
            Reading reading;
            reading.sources = now;
            if (now & Microphone) {
                auto& input = Platform::get<AudioInput>();
                reading.recording = input.recordingProcesses();
                reading.input = input.defaultInput();
            }
            if (now & Camera) reading.cameraUsers = Platform::get<CameraUsage>().cameraUsers();
            return reading;
        },
        [this](Reading reading) {
            // Cleared first, or the `read(0)` below would return at once and the pending sources
            // would wait for the next announcement. The 0 adds no source and just starts what is
            // pending.
            m_reading = false;
            apply(reading);
            if (m_pending) read(0);
        });
}

void PrivacyMonitor::apply(const Reading& reading) {
    // A side that was not read has empty fields in `reading`; without this test a camera change
    // would clear the microphone list.
    if (reading.sources & Microphone) {
        setMicApps(listMicApps(reading.recording));
        const bool muted = readMicMuted(reading.input);
        if (muted != m_micMuted) {
            m_micMuted = muted;
            emit micMutedChanged();
        }
    }
    if (reading.sources & Camera) {
        // Only our own camera use (the mirror) is left out: another
        // application's camera shows even while the mirror runs.
        const qint64 self = QCoreApplication::applicationPid();
        setCameraOn(std::any_of(reading.cameraUsers.begin(), reading.cameraUsers.end(),
                                [self](qint64 pid) { return pid != self; }));
    }
    emit polled();
}

QList<PrivacyMonitor::App> PrivacyMonitor::listMicApps(
    const QList<RecordingProcess>& processes) const {
    const qint64 self = QCoreApplication::applicationPid();
    const auto running = Platform::get<Workspace>().runningApplications();
    // Holds the identifiers after they were mapped to their owners, so several processes of one
    // browser give one entry. The entries keep the order of the processes.
    QSet<QString> taken;
    QList<App> apps;
    for (const RecordingProcess& process : processes) {
        if (process.pid == self) continue;
        QString id = ownerOf(process);
        // Mapping to the parent comes before the filters, so they judge the application rather
        // than its helper.
        if (const auto parent = parentBundleID(id)) id = *parent;
        if (id.startsWith("com.apple.")) {
            // System daemons are skipped; applications with windows stay.
            const bool hasWindowApp =
                std::any_of(running.begin(), running.end(),
                            [&](const auto& app) { return app.bundleId == id; });
            if (!hasWindowApp) continue;
        }
        // An empty identifier means that no owner was found, which leaves nothing to show.
        if (id.isEmpty() || ignoredBundleIDs().contains(id)) continue;
        if (taken.contains(id)) continue;
        taken.insert(id);
        apps.append(makeApp(id));
    }
    return apps;
}

// The process's own application when it has windows, else the installed
// application its stream names, else the nearest ancestor with windows (a
// browser's audio process, a program started from a terminal).
QString PrivacyMonitor::ownerOf(const RecordingProcess& process) const {
    const auto running = Platform::get<Workspace>().runningApplications();
    auto applicationOf = [&](qint64 pid) -> QString {
        for (const RunningApplication& app : running)
            if (app.pid == pid && !app.bundleId.isEmpty()) return app.bundleId;
        return {};
    };
    if (const QString own = applicationOf(process.pid); !own.isEmpty()) return own;
    // The stream's own name is believed at this point only if it belongs to an installed
    // application; otherwise the ancestors get their chance first.
    if (!process.applicationId.isEmpty() &&
        Platform::get<ApplicationDirectory>().application(process.applicationId))
        return process.applicationId;
    // The list is walked from its start, so the nearest ancestor has to come first.
    for (qint64 ancestor : process.ancestors)
        if (const QString owner = applicationOf(ancestor); !owner.isEmpty()) return owner;
    // Last resort: the name as the stream gave it, possibly empty, which `listMicApps` then skips.
    return process.applicationId;
}

// Drops pieces from the end until an installed application matches. "org.example.Browser.helper"
// tries "org.example.Browser", then "org.example"; the loop ends there, so a single piece is never
// tried.
std::optional<QString> PrivacyMonitor::parentBundleID(const QString& id) const {
    const auto& directory = Platform::get<ApplicationDirectory>();
    QStringList pieces = id.split('.', Qt::SkipEmptyParts);
    const QString lower = id.toLower();
    while (pieces.size() >= 3) {
        pieces.removeLast();
        const QString candidate = pieces.join('.');
        if (!directory.application(candidate)) continue;
        // An installed application keeps its own entry even if a shorter identifier is installed
        // too, unless its name marks it as a helper or web content process.
        if (!directory.application(id) || lower.contains("helper") || lower.contains("webcontent"))
            return candidate;
    }
    return std::nullopt;
}

PrivacyMonitor::App PrivacyMonitor::makeApp(const QString& id) const {
    if (const auto installed = Platform::get<ApplicationDirectory>().application(id))
        return App{id, installed->name, installed->iconPath};
    // An application that is not installed is named by its last piece, "Player" for
    // "org.example.Player", and has no icon.
    const QStringList pieces = id.split('.', Qt::SkipEmptyParts);
    return App{id, pieces.isEmpty() ? id : pieces.last(), {}};
}

bool PrivacyMonitor::readMicMuted(const std::optional<InputDeviceState>& input) {
    if (!input) return false;
    // A mute switch decides alone, whatever the volume; the volume counts only for devices without
    // one. No device, or one with neither, reads as not muted.
    if (input->hasMute) return input->muted;
    if (input->hasVolume) return input->volume < kSilentVolume;
    return false;
}

bool PrivacyMonitor::shouldShowIndicator() const {
    if (!Settings::privacyIndicator.value()) return false;
    return !m_micApps.isEmpty() || m_cameraOn;
}

void PrivacyMonitor::toggleMicMute() {
    // The state is copied into the job, so the queued function needs no access to the members.
    m_queue.run<ToggleResult>(
        this, [wasMuted = m_micMuted, saved = m_savedVolume] { return toggle(wasMuted, saved); },
        [this](ToggleResult result) {
            if (!result.changed) return;
            // Only muting by volume returns a volume to save; the test keeps the remembered one
            // through the other cases.
            if (result.savedVolume) m_savedVolume = result.savedVolume;
            m_micMuted = result.muted;
            emit micMutedChanged();
        });
}

// Mutes by the device's mute switch where it can be set, else by its volume,
// remembering the volume to restore.
PrivacyMonitor::ToggleResult PrivacyMonitor::toggle(bool wasMuted,
                                                    std::optional<float> savedVolume) {
    auto& input = Platform::get<AudioInput>();
    const auto device = input.defaultInput();
    if (!device) return {};
    ToggleResult result;
    if (device->hasMute && device->muteSettable) {
        input.setDefaultInputMuted(!wasMuted);
    } else if (!device->hasVolume) {
        return {};
    } else if (wasMuted) {
        input.setDefaultInputVolume(savedVolume.value_or(kRestoredVolume));
    } else {
        // A volume of 0.4 is saved as it is. One at or below 0.001 is replaced by 0.75, since
        // restoring it would leave the microphone practically silent.
        result.savedVolume = device->volume > kSilentVolume ? device->volume : kRestoredVolume;
        input.setDefaultInputVolume(0.0f);
    }
    result.changed = true;
    // The device is read again, so the result is what it reports and not what was asked of it.
    result.muted = readMicMuted(input.defaultInput());
    return result;
}

void PrivacyMonitor::setMicApps(const QList<App>& apps) {
    // Applications compare by identifier alone, so a changed name or icon with the same
    // identifiers in the same order neither replaces the list nor signals.
    if (apps == m_micApps) return;
    m_micApps = apps;
    emit micAppsChanged();
}

void PrivacyMonitor::setCameraOn(bool on) {
    if (on == m_cameraOn) return;
    m_cameraOn = on;
    emit cameraOnChanged();
}

QVariantList PrivacyMonitor::micAppsForViews() const {
    QVariantList list;
    for (const App& app : m_micApps)
        list.append(QVariantMap{{"id", app.id}, {"name", app.name}, {"icon", app.icon}});
    return list;
}
