/*
 * Turns Bluetooth connections, disconnections and switches of the audio output into cards. start
 * registers the listeners; a connection past the grace period and an output switch to a known
 * device both end in announce, which decides between a headphone card and a plain one. Two tables
 * of uptimes, keyed by address, hold back repeated connect and disconnect cards, while m_watched
 * and m_connectedSince tie a disconnection to the connection seen before it. Headphone cards are
 * topped up with battery levels while they are on screen.
 */
#include "activities/BluetoothService.h"

#include "activities/Activity.h"
#include "activities/ActivityCenter.h"
#include "activities/BluetoothLog.h"
#include "activities/HeadphoneReaders.h"
#include "activities/ListeningModeMonitor.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "platform/BluetoothDevices.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kGracePeriod = 3;
constexpr double kHeadphoneRepeat = 30;
// Twelve hours, for plain connect cards and for the disconnect cards of headphones and other
// devices alike.
constexpr double kOtherRepeat = 43'200;
constexpr double kMinimumConnection = 60;
constexpr double kHeadphoneCardDuration = 5.5;
constexpr double kPlainCardDuration = 3.5;
// Both delays end before the 5.5 s headphone card does, so it can still be updated.
constexpr double kBatteryRefreshes[] = {1.2, 3.0};
constexpr int kAudioVideoClass = 4;
// Linux has no Bluetooth permission: access counts as allowed always.
constexpr int kAuthorizedAlways = 3;

// A device without an address gets a random one, so that two such devices do not share a key in
// the tables. Each call draws a new one, so connected keeps it in its copy.
QString addressOf(const BluetoothDevice& device) {
    return device.address.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                                    : device.address;
}

QString nameOr(const BluetoothDevice& device, const QString& fallback) {
    return device.name.isEmpty() ? fallback : device.name;
}

QString level(const std::optional<int>& value) {
    return QString::number(value.value_or(-1));
}

bool bluetoothCardsOn() {
    return Settings::bluetoothActivities.value();
}

}  // namespace

BluetoothService& BluetoothService::shared() {
    return ServiceRegistry::get<BluetoothService>();
}

BluetoothService::BluetoothService() : m_startedAt(now()) {}

BluetoothService::~BluetoothService() {
    // The last lines reach the log before the service goes (also at quit).
    BluetoothLog::flush();
}

double BluetoothService::now() const {
    return Platform::get<Clock>().uptime();
}

void BluetoothService::log(const QString& message) {
    BluetoothLog::write(message);
}

void BluetoothService::start() {
    log(QString("start, zgoda Bluetooth: %1").arg(kAuthorizedAlways));
    registerNotifications();
}

void BluetoothService::registerNotifications() {
    if (m_registered) return;
    m_registered = true;
    // The grace period counts from registration rather than construction. It is set, and the
    // signals are connected, before watching starts, so that devices reported during startWatching
    // are heard and fall within it.
    m_startedAt = now();
    log("nasłuch połączeń włączony");
    auto& devices = Platform::get<BluetoothDevices>();
    connect(&devices, &BluetoothDevices::deviceConnected, this, &BluetoothService::connected);
    connect(&devices, &BluetoothDevices::deviceDisconnected, this, &BluetoothService::disconnected);
    devices.startWatching();
    ListeningModeMonitor::shared().start();
}

void BluetoothService::connected(const BluetoothDevice& device) {
    BluetoothDevice keyed = device;
    keyed.address = addressOf(device);
    log(QString("połączono: %1 klasa %2").arg(nameOr(device, "?")).arg(device.majorClass()));
    // Recorded during the grace period too, so that a later disconnection of such a device can
    // show its card.
    m_connectedSince[keyed.address] = now();
    m_watched.insert(keyed.address);
    if (now() - m_startedAt > kGracePeriod)
        announce(keyed);
    else
        log("pominięte – zaraz po starcie aplikacji");
}

void BluetoothService::announce(const BluetoothDevice& device) {
    const QString address = device.address;
    // First a guess from class and name, then corrected by the device reading if there is one. A
    // known minor type decides alone, in both directions; without it, a model other than generic
    // counts as audio. So a class 4 device whose reading has no minor type and a generic model
    // gets a plain card.
    bool audio = isAudioDevice(device);
    const std::optional<HeadphoneInfo> info = HeadphoneReaders::readDevice(address);
    if (info && info->minorType) {
        static const QStringList audioKinds{"Headphones", "Speaker", "Headset"};
        audio = audioKinds.contains(*info->minorType);
    } else if (info) {
        audio = info->model != HeadphoneModel::genericHeadphones;
    }
    log(QString("rozpoznano: audio=%1 model=%2")
            .arg(audio ? "true" : "false", info ? HeadphoneModels::caseName(info->model) : "nil"));
    if (audio) {
        // The stamp is shared by connections and output switches: with the headphones announced at
        // uptime 100, a switch to them at 102 is skipped, one at 130 passes.
        if (shownWithin(m_connectShown, address, kHeadphoneRepeat)) {
            log("pominięte – to samo połączenie przed chwilą");
            return;
        }
        m_connectShown[address] = now();
        showHeadphoneCard(device, info);
    } else {
        if (shownWithin(m_connectShown, address, kOtherRepeat)) return;
        m_connectShown[address] = now();
        showPlainCard(device, true);
    }
}

void BluetoothService::showHeadphoneCard(const BluetoothDevice& device,
                                         std::optional<HeadphoneInfo> info) {
    if (!bluetoothCardsOn()) {
        log("pominięte – powiadomienia Bluetooth wyłączone w ustawieniach");
        return;
    }
    // Without a reading, the model is detected from the name alone.
    if (!info) {
        const QString name = nameOr(device, "Bluetooth");
        info = HeadphoneInfo();
        info->name = name;
        info->model = HeadphoneReaders::detect(std::nullopt, name, std::nullopt);
    }
    const HeadphoneInfo filled = HeadphoneReaders::fillFromPowerSources(*info);
    Activity card(HeadphoneModels::symbolName(filled.model), filled.name, "Połączono",
                  SystemColors::blue());
    // The payload makes this more than a plain notice, so plain ones cannot displace the card.
    card.headphones = filled;
    ActivityCenter::shared().show(card, kHeadphoneCardDuration);
    log(QString("karta pokazana: L=%1 P=%2 etui=%3 główna=%4")
            .arg(level(filled.left), level(filled.right), level(filled.chargingCase),
                 level(filled.main)));
    // Earbuds often report their levels a moment after connecting.
    const QUuid id = card.id();
    for (double delay : kBatteryRefreshes)
        Platform::get<Clock>().after(delay, this, [this, id] { refreshBatteries(id); });
}

void BluetoothService::refreshBatteries(const QUuid& activityId) {
    auto& center = ActivityCenter::shared();
    const auto& current = center.current();
    // Another card may have taken over, or this one may have been cleared, since the delay began.
    if (!current || current->id() != activityId || !current->headphones) return;
    const HeadphoneInfo filled = HeadphoneReaders::fillFromPowerSources(*current->headphones);
    if (filled == *current->headphones) return;
    // The copy keeps the id, which replaceCurrent asks for, so the deadline set by show still
    // applies.
    Activity refreshed = *current;
    refreshed.headphones = filled;
    center.replaceCurrent(refreshed);
}

void BluetoothService::showPlainCard(const BluetoothDevice& device, bool connected) {
    if (!bluetoothCardsOn()) return;
    const QString name = nameOr(device, "Bluetooth");
    Activity card(symbolForName(name), name, connected ? "Połączono" : "Rozłączono",
                  connected ? SystemColors::blue() : SystemColors::gray());
    ActivityCenter::shared().show(card, kPlainCardDuration);
}

void BluetoothService::disconnected(const BluetoothDevice& device) {
    const QString address = device.address;
    // Removing the entry makes a second report of the same disconnection stop here.
    if (!m_watched.remove(address)) return;
    if (!m_connectedSince.contains(address)) return;
    // take clears the start time even when the connection was too short to mention: up at 500 and
    // down at 560 stays silent, down at 561 goes on to the repeat check.
    if (now() - m_connectedSince.take(address) <= kMinimumConnection) return;
    if (shownWithin(m_disconnectShown, address, kOtherRepeat)) return;
    m_disconnectShown[address] = now();
    showPlainCard(device, false);
}

void BluetoothService::outputSwitched(const QString& outputName) {
    log("dźwięk przełączony na: " + outputName);
    if (!m_registered || now() - m_startedAt <= kGracePeriod) return;
    QList<BluetoothDevice> candidates;
    // A device without a name would match every output by the prefix rule.
    for (const BluetoothDevice& device : Platform::get<BluetoothDevices>().pairedDevices())
        if (device.connected && !device.name.isEmpty()) candidates.append(device);
    // Points into candidates, so that list must stay untouched until the copy into keyed.
    const BluetoothDevice* found = nullptr;
    for (const BluetoothDevice& device : candidates) {
        if (device.name == outputName) {
            found = &device;
            break;
        }
    }
    // Runs after the exact search, so a full match wins over a prefix in either direction. An
    // empty output name would be a prefix of every device name, hence the early exit.
    for (const BluetoothDevice& device : candidates) {
        if (found || outputName.isEmpty()) break;
        if (device.name.startsWith(outputName) || outputName.startsWith(device.name))
            found = &device;
    }
    if (!found) {
        log("nie znaleziono urządzenia Bluetooth o tej nazwie");
        return;
    }
    BluetoothDevice keyed = *found;
    keyed.address = addressOf(keyed);
    announce(keyed);
}

bool BluetoothService::isAudioDevice(const BluetoothDevice& device) {
    if (device.majorClass() == kAudioVideoClass) return true;
    // The words catch audio devices that report another class.
    const QString name = device.name.toLower();
    for (const char* word : {"airpods", "beats", "buds", "headphone", "earphone"})
        if (name.contains(QLatin1String(word))) return true;
    return false;
}

QString BluetoothService::symbolForName(const QString& name) {
    // Searched in order, so the longer AirPods names must stay above "airpods", which they
    // contain.
    static const std::pair<const char*, const char*> table[] = {
        {"airpods max", "airpods.max"}, {"airpods pro", "airpods.pro"}, {"airpods", "airpods"},
        {"beats", "headphones"},        {"head", "headphones"},         {"keyboard", "keyboard"},
        {"mouse", "computermouse"},     {"trackpad", "computermouse"},
    };
    const QString lower = name.toLower();
    for (const auto& [word, symbol] : table)
        if (lower.contains(QLatin1String(word))) return symbol;
    return "dot.radiowaves.left.and.right";
}

bool BluetoothService::shownWithin(const QHash<QString, double>& table, const QString& address,
                                   double seconds) const {
    // An address missing from the table counts as not shown, and the bound is exclusive. The
    // callers write the stamp themselves.
    const auto it = table.constFind(address);
    return it != table.constEnd() && now() - *it < seconds;
}
