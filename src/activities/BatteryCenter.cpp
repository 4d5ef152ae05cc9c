/*
 * Gathers the battery levels of the machine, Bluetooth devices and other peripherals into one
 * list, once a minute after start and on each further call of refresh. A refresh merges entries of
 * the same name, reports a changed list through devicesChanged and then looks for low peripherals
 * to warn about. QML reads the list as ready-made rows, with text, bar fraction and colour worked
 * out here. m_warned carries the warning times from one refresh to the next.
 */
#include "activities/BatteryCenter.h"

#include <QJSEngine>
#include <QSysInfo>
#include <algorithm>

#include "activities/ActivityCenter.h"
#include "activities/BatteryService.h"
#include "activities/HeadphoneReaders.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/PowerSources.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kRefreshInterval = 60;
constexpr double kWarnAgainAfter = 1800;
constexpr double kLowActivityDuration = 5;
// Exclusive bound, unlike the inclusive kOrangeUpTo: 15 is red, 16 and 30 are orange, 31 takes the
// accent colour.
constexpr int kLowLevel = 16;
constexpr int kOrangeUpTo = 30;

struct SymbolRule {
    std::initializer_list<const char*> fragments;
    const char* symbol;
};

// The first rule with a matching fragment wins, so narrow names stand before broad ones: "airpods
// pro" also contains "airpods", and a case named after its earbuds must meet the case rule first.
// Fragments must be lower case, because symbolFor lowers the name.
const SymbolRule kSymbolRules[] = {
    {{"case", "etui"}, "airpodspro.chargingcase.wireless.fill"},
    {{"airpods max"}, "airpodsmax"},
    {{"airpods pro"}, "airpodspro"},
    {{"airpods"}, "airpods"},
    {{"beats"}, "beats.headphones"},
    {{"mouse", "mx ", "master"}, "magicmouse.fill"},
    {{"trackpad"}, "rectangle.and.hand.point.up.left.fill"},
    {{"keyboard"}, "keyboard.fill"},
    {{"controller", "dualshock", "dualsense", "xbox"}, "gamecontroller.fill"},
    {{"watch"}, "applewatch"},
    {{"iphone"}, "iphone"},
    {{"ipad"}, "ipad"},
    {{"pencil"}, "applepencil"},
    {{"flip", "jbl", "speaker"}, "hifispeaker.fill"},
};

}  // namespace

BatteryCenter& BatteryCenter::shared() {
    return ServiceRegistry::get<BatteryCenter>();
}

BatteryCenter* BatteryCenter::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine would take ownership of the shared object and delete it.
    QJSEngine::setObjectOwnership(&shared(), QJSEngine::CppOwnership);
    return &shared();
}

QString BatteryCenter::emptyText() {
    return tr("Brak urządzeń z baterią");
}

QString BatteryCenter::symbolFor(const QString& name) {
    const QString lower = name.toLower();
    for (const SymbolRule& rule : kSymbolRules)
        for (const char* fragment : rule.fragments)
            if (lower.contains(QLatin1String(fragment))) return QString::fromLatin1(rule.symbol);
    return "battery.75percent";
}

QColor BatteryCenter::chargingColor() {
    return SystemColors::green();
}

QColor BatteryCenter::barColor(int level, bool charging) {
    if (charging) return chargingColor();
    if (level < kLowLevel) return SystemColors::red();
    if (level <= kOrangeUpTo) return SystemColors::orange();
    return Accent::accentColor();
}

void BatteryCenter::start() {
    if (m_timer) return;
    refresh();
    m_timer = Platform::get<Clock>().every(kRefreshInterval, 0, this, [this] { refresh(); });
}

// Ids are built from source and name, so they stay the same between refreshes; the list comparison
// and the warning times depend on that.
void BatteryCenter::refresh() {
    QList<Device> gathered;
    if (const auto mac = readMacBattery()) {
        const QString host = QSysInfo::machineHostName();
        gathered.append({"mac", host.isEmpty() ? "Komputer" : host, mac->percent, mac->onAC,
                         "laptopcomputer", true});
    }
    // Bluetooth devices that report a battery level, as the Bluetooth service sees them.
    for (const HeadphoneReaders::PowerReading& source : HeadphoneReaders::readPowerSources())
        gathered.append({"ps-" + source.name, source.name, source.percent, false,
                         symbolFor(source.name), false});
    for (const PeripheralBattery& battery : Platform::get<PowerSources>().peripherals())
        gathered.append({"hid-" + battery.name, battery.name, battery.percent, battery.charging,
                         symbolFor(battery.name), false});
    merge(gathered);
}

// Folds entries of equal name, ignoring case, into the first one, which keeps its id, level and
// symbol and takes over just a charging state. A Bluetooth entry at 80 % followed by a peripheral
// entry at 78 %, charging, gives one row: 80 %, charging.
void BatteryCenter::merge(const QList<Device>& gathered) {
    QList<Device> result;
    for (const Device& device : gathered) {
        const auto same = std::find_if(result.begin(), result.end(), [&](const Device& listed) {
            return listed.isMac == device.isMac &&
                   listed.name.compare(device.name, Qt::CaseInsensitive) == 0;
        });
        if (same == result.end())
            result.append(device);
        else if (device.charging)
            same->charging = true;
    }
    if (result != m_devices) {
        m_devices = result;
        emit devicesChanged();
    }
    // Runs even when the list is unchanged, since a repeat warning can fall due without a level
    // moving.
    checkLowBatteries();
}

void BatteryCenter::checkLowBatteries() {
    if (!Settings::lowBatteryWarnings.value()) return;
    const double now = Platform::get<Clock>().uptime();
    for (const Device& device : m_devices) {
        if (device.level >= kLowLevel || device.charging || device.isMac) continue;
        const auto last = m_warned.find(device.id);
        // Warned at uptime 1000, a device that is still low is due again from 2800 on.
        if (last != m_warned.end() && now - *last < kWarnAgainAfter) continue;
        m_warned.insert(device.id, now);
        ActivityCenter::shared().show(
            Activity(device.symbol, device.name, QString::number(device.level) + '%',
                     SystemColors::red()),
            kLowActivityDuration);
    }
}

QVariantList BatteryCenter::rows() const {
    QVariantList rows;
    // The text shows the level as reported, while the bar fraction is clamped to 0…1.
    for (const Device& device : m_devices)
        rows.append(QVariantMap{{"name", device.name},
                                {"levelText", QString::number(device.level) + '%'},
                                {"fraction", std::clamp(device.level, 0, 100) / 100.0},
                                {"charging", device.charging},
                                {"symbol", device.symbol},
                                {"barColor", barColor(device.level, device.charging)}});
    return rows;
}
