/*
 * Reads the built-in panel's brightness from sysfs and sets it through logind's session on the
 * bus. Levels in the files are integers up to the device's own maximum, while callers use
 * fractions from 0 to 1. Setting is asynchronous: until logind answers, m_pending holds the
 * requested level and brightness() reports that instead of the file's value.
 */
#include "platform/linux/LogindBacklight.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <algorithm>
#include <cmath>

#include "platform/linux/SysfsAttribute.h"

std::unique_ptr<DisplayBrightness> DisplayBrightness::createDefault() {
    return std::make_unique<LogindBacklight>();
}

namespace {

constexpr int kCallTimeoutMs = 5000;

// The kernel's own order of preference: a firmware interface knows the
// panel, a raw one may drive some other light.
constexpr const char* kTypes[] = {"firmware", "platform", "raw"};

}  // namespace

LogindBacklight::LogindBacklight(QDBusConnection bus, QString root, QString session)
    : m_bus(std::move(bus)), m_root(std::move(root)), m_session(std::move(session)) {}

std::optional<qint64> LogindBacklight::attribute(const QString& display, const char* name) const {
    return SysfsAttribute::integer(m_root + '/' + display + '/' + QLatin1String(name));
}

std::optional<QString> LogindBacklight::builtInDisplay() const {
    const QStringList entries =
        QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The type outranks the name: a "firmware" entry is taken before a "raw" one that sorts
    // earlier. Names only decide within a type, and entries without a positive maximum are passed
    // over.
    for (const char* type : kTypes)
        for (const QString& entry : entries)
            if (SysfsAttribute::text(m_root + '/' + entry + "/type") == QLatin1String(type) &&
                attribute(entry, "max_brightness").value_or(0) > 0)
                return entry;
    return std::nullopt;
}

std::optional<float> LogindBacklight::brightness(const QString& display) const {
    const auto max = attribute(display, "max_brightness");
    if (!max || *max <= 0) return std::nullopt;
    std::optional<qint64> level;
    // While a request is under way the file may still show the old level, and a caller stepping
    // from it would lose the previous step.
    if (const auto pending = m_pending.constFind(display); pending != m_pending.constEnd())
        level = pending->level;
    else
        level = attribute(display, "actual_brightness");
    if (!level) level = attribute(display, "brightness");
    if (!level) return std::nullopt;
    return std::clamp(float(double(*level) / double(*max)), 0.0f, 1.0f);
}

void LogindBacklight::setBrightness(const QString& display, float brightness) {
    const auto max = attribute(display, "max_brightness");
    if (!max || *max <= 0 || !m_bus.isConnected()) return;
    // Rounded to the nearest level: with a maximum of 255, 0.5 gives 127.5 and so 128, which reads
    // back as about 0.502.
    const qint64 level = std::llround(std::clamp(double(brightness), 0.0, 1.0) * double(*max));
    const quint64 serial = ++m_serial;
    m_pending.insert(display, {level, serial});
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.login1", m_session, "org.freedesktop.login1.Session", "SetBrightness");
    call << QStringLiteral("backlight") << display << quint32(level);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, display, serial] {
        watcher->deleteLater();
        // From now on the file tells; a newer request keeps its own level.
        const auto pending = m_pending.constFind(display);
        // After two quick calls with serials 1 and 2, the answer to 1 finds serial 2 stored and
        // leaves it. An error or timeout also ends up here, so a failed request does not hide the
        // real level for good.
        if (pending != m_pending.constEnd() && pending->serial == serial) m_pending.remove(display);
    });
}
