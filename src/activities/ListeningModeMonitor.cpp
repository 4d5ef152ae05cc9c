/*
 * Follows the system log for listening-mode banners and shows a card for each recognised mode. A
 * repeating check calls ensureRunning, which opens the log stream while the cards are on and a
 * connected device supports noise control, and closes it otherwise. Output is collected in
 * m_buffer, cut into lines, searched for the marker and turned into a mode, which post shows with
 * the device's battery level. Failed opens and ended streams are counted, and reaching the limit
 * prevents further launches until a recognised mode clears the count.
 */
#include "activities/ListeningModeMonitor.h"

#include <QCoreApplication>

#include "activities/Activity.h"
#include "activities/ActivityCenter.h"
#include "activities/BluetoothLog.h"
#include "activities/BluetoothService.h"
#include "activities/HeadphoneReaders.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/ListeningModeLog.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kCheckTolerance = 2;
constexpr double kActivityDuration = 2.5;
const QString kMarker = QStringLiteral("Showing listening mode banner with mode: ");

bool cardsOn() {
    return Settings::bluetoothActivities.value();
}

// Text made only of blanks gives an empty string, since both ends meet.
QString trimmedOfSpacesAndTabs(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [&](qsizetype i) { return text[i] == ' ' || text[i] == '\t'; };
    while (begin < end && blank(begin)) ++begin;
    while (end > begin && blank(end - 1)) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

ListeningModeMonitor& ListeningModeMonitor::shared() {
    return ServiceRegistry::get<ListeningModeMonitor>();
}

QString ListeningModeMonitor::modeName(Mode mode) {
    switch (mode) {
        case Mode::off:
            return QCoreApplication::translate("Brimlet", "Tryb wyłączony");
        case Mode::noise:
            return QCoreApplication::translate("Brimlet", "Redukcja hałasu");
        case Mode::transparency:
            return QCoreApplication::translate("Brimlet", "Kontakt");
        case Mode::adaptive:
            return QCoreApplication::translate("Brimlet", "Adaptacyjny");
    }
    return {};
}

QString ListeningModeMonitor::symbol(Mode mode) {
    switch (mode) {
        case Mode::off:
            return "person.fill";
        case Mode::noise:
            return "person.crop.circle.fill";
        case Mode::transparency:
            return "person.wave.2.fill";
        case Mode::adaptive:
            return "person.and.background.dotted";
    }
    return {};
}

QColor ListeningModeMonitor::tint(Mode mode) {
    return mode == Mode::off ? SystemColors::gray() : SystemColors::cyan();
}

// The keywords are lower case, so the caller must lower the text first. The first row found in the
// text wins: "noise off" would give noise, not off.
std::optional<ListeningModeMonitor::Mode> ListeningModeMonitor::parseMode(const QString& text) {
    static const std::pair<const char*, Mode> keywords[] = {
        {"noise", Mode::noise},   {"transparency", Mode::transparency},
        {"auto", Mode::adaptive}, {"adaptive", Mode::adaptive},
        {"off", Mode::off},       {"normal", Mode::off},
    };
    for (const auto& [word, mode] : keywords)
        if (text.contains(QLatin1String(word))) return mode;
    return std::nullopt;
}

void ListeningModeMonitor::start() {
    // The timer doubles as the started flag, so a second call adds neither a timer nor a
    // connection.
    if (m_timer) return;
    ensureRunning();
    m_timer = Platform::get<Clock>().every(kCheckInterval, kCheckTolerance, this,
                                           [this] { ensureRunning(); });
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ListeningModeMonitor::stop);
}

ListeningModeMonitor::~ListeningModeMonitor() {
    stop();
    // The last lines reach the log before the monitor goes.
    BluetoothLog::flush();
}

// Leaves the timer running, so a later check can open a new stream once the conditions hold again.
void ListeningModeMonitor::stop() {
    // Destroying the stream ends the log tool; its end is not a failure.
    m_process.reset();
}

// Returns a copy of the first connected device that supports noise control, in the order of the
// paired list.
std::optional<BluetoothDevice> ListeningModeMonitor::ancSupported() const {
    for (const BluetoothDevice& device : Platform::get<BluetoothDevices>().pairedDevices())
        if (device.connected && device.ancSupported) return device;
    return std::nullopt;
}

void ListeningModeMonitor::ensureRunning() {
    if (!cardsOn() || !ancSupported()) {
        stop();
        return;
    }
    if (m_process || m_failures >= kMaxFailures) return;
    launchStream();
}

void ListeningModeMonitor::launchStream() {
    auto& log = Platform::get<ListeningModeLog>();
    if (!log.isAvailable()) return;  // nothing to follow here; not a failure
    std::unique_ptr<ListeningModeStream> stream = log.open();
    if (!stream) {
        ++m_failures;
        return;
    }
    // The raw pointer identifies this stream in the ended handler after ownership has moved to
    // m_process.
    ListeningModeStream* raw = stream.get();
    connect(raw, &ListeningModeStream::output, this, &ListeningModeMonitor::handleLines);
    connect(raw, &ListeningModeStream::ended, this,
            [this, raw](int status) { streamEnded(raw, status); });
    m_process = std::move(stream);
    // An unfinished line from the previous stream must not join the first line of this one.
    m_buffer.clear();
    BluetoothService::log("tryb słuchania: nasłuch włączony");
}

// Chunks may end anywhere: "ab\ncd" handles "ab" and keeps "cd" until its newline arrives.
// Decoding whole lines only also keeps a UTF-8 character split between two chunks intact.
void ListeningModeMonitor::handleLines(const QByteArray& bytes) {
    m_buffer.append(bytes);
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_buffer.constData(), end);
        m_buffer.remove(0, end + 1);
        handleLine(line);
    }
}

void ListeningModeMonitor::handleLine(const QString& line) {
    // The log tool's header repeats the filter, marker included.
    if (line.startsWith("Filtering")) return;
    const qsizetype at = line.indexOf(kMarker);
    if (at < 0) return;
    const QString text = trimmedOfSpacesAndTabs(line.mid(at + kMarker.size())).toLower();
    // Logged before parsing, so a mode text that no keyword matches still leaves a trace.
    BluetoothService::log("tryb słuchania: " + text);
    if (const auto mode = parseMode(text)) {
        // A recognised mode proves that the stream works, so earlier failures no longer count
        // towards the limit.
        m_failures = 0;
        post(*mode);
    }
}

void ListeningModeMonitor::post(Mode mode) {
    // The setting may have been turned off since the last check, while the stream is still open.
    if (!cardsOn()) return;
    const auto device = ancSupported();
    const QString name = device ? device->name : QString();
    QString battery;
    // Every name starts with the empty string, so without this check a missing device would show
    // another device's battery.
    if (!name.isEmpty()) {
        for (const HeadphoneReaders::PowerReading& source : HeadphoneReaders::readPowerSources()) {
            if (source.name.startsWith(name)) {
                battery = QString::number(source.percent) + "%";
                break;
            }
        }
    }
    Activity activity(symbol(mode), modeName(mode), battery, tint(mode));
    // Without a product id or minor type, the model rests on the name alone; an empty name gives
    // generic headphones.
    activity.listening = HeadphoneReaders::detect(std::nullopt, name, std::nullopt);
    ActivityCenter::shared().show(activity, kActivityDuration);
}

void ListeningModeMonitor::streamEnded(ListeningModeStream* stream, int status) {
    // A stream that `stop` already closed does not count.
    if (stream != m_process.get()) return;
    // Deleted once its signal has returned.
    m_process.release()->deleteLater();
    // Releasing the stream has left m_process null, so the next periodic check opens a new one
    // unless the limit is reached.
    ++m_failures;
    BluetoothService::log(QString("tryb słuchania: dziennik zakończony (%1)").arg(status));
}
