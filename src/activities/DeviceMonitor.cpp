/*
 * Shows activity cards when USB devices and external displays come and go. A new USB id waits in
 * m_pending until finishAdded() classifies it, stores the result in m_known and shows the card;
 * handleRemoved() builds its card from that stored copy. Displays are compared with the snapshot
 * in m_screens at each change signal. start() first records what is already attached, so none of
 * that gets an arrival card. The setting only mutes cards; the bookkeeping carries on without it.
 */
#include "activities/DeviceMonitor.h"

#include <cmath>

#include "activities/ActivityCenter.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kClassificationDelay = 0.9;
constexpr double kConnectDuration = 4.5;
constexpr double kRemovalDuration = 2.5;
constexpr int kAppleVendorId = 1452;

// Descriptors are trimmed of blanks and tabs only; an empty text stays empty.
QString trimmedBlanks(const std::optional<QString>& text) {
    if (!text) return {};
    qsizetype begin = 0, end = text->size();
    auto blank = [](QChar c) { return c == ' ' || c == '\t'; };
    while (begin < end && blank(text->at(begin))) ++begin;
    while (end > begin && blank(text->at(end - 1))) --end;
    return text->mid(begin, end - begin);
}

// Fragments must be lower case, because the text is lowered beforehand and the comparison is
// case-sensitive.
bool containsAny(const QString& text, std::initializer_list<const char*> fragments) {
    for (const char* fragment : fragments)
        if (text.contains(QLatin1String(fragment))) return true;
    return false;
}

// The first matching rule wins, so the order decides: names that settle the matter come first,
// then interface classes, then looser words. `text` is the lower-cased vendor and name, so a
// vendor's name can match as well.
DeviceInfo::Category categoryFor(const QString& text, bool apple,
                                 const QList<UsbInterface>& interfaces) {
    using C = DeviceInfo::Category;
    QSet<int> classes;
    bool midiStreaming = false, audioStreaming = false, bootKeyboard = false, bootMouse = false;
    for (const UsbInterface& i : interfaces) {
        classes.insert(i.interfaceClass);
        // These flags need both numbers on the same interface; the plain class set could not tell
        // which subclass or protocol belongs to which class.
        midiStreaming |= i.interfaceClass == 1 && i.subClass == 3;
        audioStreaming |= i.interfaceClass == 1 && i.subClass == 2;
        bootKeyboard |= i.interfaceClass == 3 && i.protocol == 1;
        bootMouse |= i.interfaceClass == 3 && i.protocol == 2;
    }
    const bool audio = classes.contains(1);
    const bool imaging = classes.contains(6);
    const bool comms = classes.contains(2);

    // Must precede the "phone" test below, since "iphone" contains "phone".
    if (text.contains("iphone")) return C::iphone;
    if (text.contains("ipad")) return C::ipad;
    if (apple && text.contains("watch")) return C::iphone;
    if (containsAny(text, {"android", "pixel", "galaxy", "xiaomi"})) return C::phone;
    if (imaging && text.contains("phone")) return C::phone;
    if (containsAny(text, {"yubikey", "security key", "fido"})) return C::security;
    // Tested before the audio rules, so a gamepad that also carries an audio interface is still a
    // gamepad.
    if (containsAny(text, {"controller", "gamepad", "xbox", "dualsense", "dualshock", "joy-con",
                           "joystick"}))
        return C::gamepad;
    if (text.contains("trackpad")) return C::trackpad;
    // A device that offers both MIDI and audio streaming falls through to the audio rules instead.
    if (midiStreaming && !audioStreaming) return C::midi;
    // Comes before audio, so a webcam with a built-in microphone counts as a webcam.
    if (classes.contains(14)) return C::webcam;
    if (audio && containsAny(text, {"mic", "yeti", "rode", "shure"})) return C::microphone;
    if (audio && containsAny(text, {"headset", "headphone", "earpods", "airpods"}))
        return C::headset;
    if (audio) return C::audio;
    if (imaging) return C::camera;
    if (classes.contains(7)) return C::printer;
    // A receiver that serves both a keyboard and a mouse ends up as a keyboard, because this test
    // runs first.
    if (bootKeyboard || text.contains("keyboard")) return C::keyboard;
    if (bootMouse || text.contains("mouse")) return C::mouse;
    if (classes.contains(224) || text.contains("bluetooth")) return C::bluetooth;
    if (text.contains("ethernet") || (comms && text.contains("lan"))) return C::network;
    if (comms) return C::serial;
    if (classes.contains(10) || containsAny(text, {"arduino", "serial", "esp32", "cp210", "ch340"}))
        return C::serial;
    if (containsAny(text, {"charg", "power"})) return C::charger;
    return C::generic;
}

}  // namespace

DeviceMonitor& DeviceMonitor::shared() {
    return ServiceRegistry::get<DeviceMonitor>();
}

bool DeviceMonitor::usbCardsEnabled() {
    return Settings::deviceIndicator.value();
}

void DeviceMonitor::start() {
    if (m_started) return;
    auto& usb = Platform::get<UsbDevices>();
    // m_started is still false on failure, so a later start() can try again.
    if (!usb.start()) return;
    m_started = true;
    connect(&usb, &UsbDevices::added, this, &DeviceMonitor::handleAdded);
    connect(&usb, &UsbDevices::removed, this, &DeviceMonitor::handleRemoved);
    // m_ready is still false here, so handleAdded() records these devices at once, with no delay
    // and no card.
    for (const QString& id : usb.present()) handleAdded(id);
    m_ready = true;
    // Taken before the signal is connected, so the first screensChanged() has a baseline and does
    // not announce displays already attached.
    m_screens = currentScreens();
    connect(&Platform::get<Screens>(), &Screens::changed, this, &DeviceMonitor::screensChanged);
}

void DeviceMonitor::handleAdded(const QString& id) {
    if (m_ready) {
        // Give the device time to register its interfaces before reading them.
        m_pending.insert(id);
        Platform::get<Clock>().after(kClassificationDelay, this, [this, id] { finishAdded(id); });
        return;
    }
    // Devices found during start() are stored so that unplugging them later can still show a
    // removal card.
    const auto properties = Platform::get<UsbDevices>().properties(id);
    if (!properties) return;
    if (const auto info = classify(*properties)) m_known.insert(id, *info);
}

void DeviceMonitor::finishAdded(const QString& id) {
    // Unplugged while waiting: never announced, so its removal stays silent too.
    if (!m_pending.remove(id)) return;
    const auto properties = Platform::get<UsbDevices>().properties(id);
    if (!properties) return;
    const auto info = classify(*properties);
    if (!info) return;
    // Stored even with cards switched off, so a removal after they are switched on is still
    // recognised.
    m_known.insert(id, *info);
    if (usbCardsEnabled()) showDevice(*info, kConnectDuration);
}

void DeviceMonitor::handleRemoved(const QString& id) {
    if (!m_ready) return;
    // Cancels an announcement still waiting; finishAdded() finds the id gone and stops.
    m_pending.remove(id);
    const auto it = m_known.find(id);
    if (it == m_known.end()) return;
    // Copied before erase() ends the life of the entry. The properties are not read again, as the
    // device has already gone.
    DeviceInfo removed = *it;
    m_known.erase(it);
    if (!usbCardsEnabled()) return;
    removed.connected = false;
    showDevice(removed, kRemovalDuration);
}

void DeviceMonitor::showDevice(const DeviceInfo& info, double duration) {
    Activity activity(DeviceInfo::symbol(info.category), info.name, QString(),
                      Accent::accentColor());
    activity.device = info;
    ActivityCenter::shared().show(activity, duration);
}

// Returns nullopt for devices that should get neither a card nor an entry in m_known.
std::optional<DeviceInfo> DeviceMonitor::classify(const UsbDeviceProperties& properties) {
    const QString name = trimmedBlanks(properties.product);
    const QString vendor = trimmedBlanks(properties.vendorName);
    const bool apple = properties.vendorId == kAppleVendorId;
    const int deviceClass = properties.deviceClass.value_or(0);

    QSet<int> classes;
    for (const UsbInterface& i : properties.interfaces) classes.insert(i.interfaceClass);
    // Leaves out USB hubs (class 9) and mass storage (class 8). One interface of class 8 is
    // enough, but class 9 among the interfaces counts only when alone: {9} is dropped, while {3,
    // 9} goes on if the device class is neither 8 nor 9.
    if (classes.contains(8) || deviceClass == 9 || deviceClass == 8 || classes == QSet<int>{9})
        return std::nullopt;

    const QString text = vendor.toLower() + ' ' + name.toLower();
    DeviceInfo info;
    info.category = categoryFor(text, apple, properties.interfaces);
    // Falls back from product to vendor to category title, so the card has a heading even when
    // both descriptors are blank.
    info.name = !name.isEmpty()     ? name
                : !vendor.isEmpty() ? vendor
                                    : DeviceInfo::title(info.category);
    info.vendor = vendor;
    info.detail = linkSpeedDetail(properties.linkSpeed);
    info.connected = true;
    return info;
}

std::optional<QString> DeviceMonitor::linkSpeedDetail(std::optional<qint64> bitsPerSecond) {
    if (!bitsPerSecond || *bitsPerSecond <= 0) return std::nullopt;
    const double gigabits = *bitsPerSecond / 1e9;
    QString rate;
    if (gigabits >= 1)
        rate = QString::asprintf(gigabits == std::floor(gigabits) ? "%.0f Gb/s" : "%.1f Gb/s",
                                 gigabits);
    else
        rate = QString::number(*bitsPerSecond / 1000000) + " Mb/s";
    return "USB " + rate;
}

// A 3840 by 2160 screen at 59.94 Hz reads "3840 × 2160 · 60 Hz"; a rate of 0 or less leaves out
// the Hz part.
std::optional<QString> DeviceMonitor::displayDetail(const ScreenInfo& screen) {
    if (screen.pixelSize.isEmpty()) return std::nullopt;
    QString detail = QString::number(screen.pixelSize.width()) + " × " +
                     QString::number(screen.pixelSize.height());
    if (screen.refreshRate > 0)
        detail +=
            " · " + QString::number(static_cast<qint64>(std::round(screen.refreshRate))) + " Hz";
    return detail;
}

// Keyed by display id, which is how screensChanged() tells a display that stayed from one that
// came or went. The built-in panel is left out and so never gets a card.
QMap<quint32, ScreenInfo> DeviceMonitor::currentScreens() const {
    QMap<quint32, ScreenInfo> screens;
    for (const ScreenInfo& screen : Platform::get<Screens>().screens())
        if (!screen.builtIn) screens.insert(screen.displayId, screen);
    return screens;
}

void DeviceMonitor::screensChanged() {
    const auto now = currentScreens();
    if (usbCardsEnabled()) {
        // Removals first, so that when one display is swapped for another the
        // new one is what stays on screen.
        for (auto it = m_screens.cbegin(); it != m_screens.cend(); ++it) {
            if (now.contains(it.key())) continue;
            showDevice(
                {it->localizedName, QString(), DeviceInfo::Category::display, std::nullopt, false},
                kRemovalDuration);
        }
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (m_screens.contains(it.key())) continue;
            showDevice({it->localizedName, QString(), DeviceInfo::Category::display,
                        displayDetail(*it), true},
                       kConnectDuration);
        }
    }
    // Replaced even when cards are off, so switching them on later does not replay old changes.
    m_screens = now;
}
