/*
 * Turns the entries of a power supply folder into two lists: snapshot() gives the batteries and
 * UPSes that feed the machine, peripherals() the batteries inside attached devices, and
 * isPeripheral() tells them apart. Nothing is cached, so each call reads the files anew. Entries
 * are taken in name order, which keeps both lists steady between calls.
 */
#include "platform/linux/SysfsPowerSupply.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "platform/linux/SysfsAttribute.h"

namespace {

QString attribute(const QString& folder, const char* name) {
    return SysfsAttribute::text(folder + '/' + QLatin1String(name));
}

std::optional<qint64> number(const QString& folder, const char* name) {
    return SysfsAttribute::integer(folder + '/' + QLatin1String(name));
}

QString displayName(const QString& folder) {
    const QString model = attribute(folder, "model_name");
    // Without a model the folder's own name serves, such as "BAT0".
    return model.isEmpty() ? QFileInfo(folder).fileName() : model;
}

// Energy counters where the battery has them, else charge, else the percent.
void readCapacity(const QString& folder, PowerSourceDescription& source) {
    for (const auto& [now, full] :
         {std::pair{"energy_now", "energy_full"}, {"charge_now", "charge_full"}}) {
        const auto current = number(folder, now);
        const auto max = number(folder, full);
        // Both values must come from the same pair, since energy and charge have different units:
        // with energy_now but no energy_full, the charge pair is tried.
        if (current && max) {
            source.currentCapacity = current;
            source.maxCapacity = max;
            return;
        }
    }
    if (const auto percent = number(folder, "capacity")) {
        // A percent is its own scale: 57 is stored as 57 of 100.
        source.currentCapacity = percent;
        source.maxCapacity = 100;
    }
}

bool isPeripheral(const QString& folder) {
    return attribute(folder, "scope") == "Device";
}

}  // namespace

SysfsPowerSupply::SysfsPowerSupply(QString root) : m_root(std::move(root)) {}

std::optional<QList<PowerSourceDescription>> SysfsPowerSupply::snapshot() const {
    const QDir dir(m_root);
    // None means there is no such folder; an empty list means that it holds no battery or UPS.
    if (!dir.exists()) return std::nullopt;
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Adapters get a pass of their own, since one may sort after a battery whose onMains depends
    // on it. One online adapter among several is enough.
    bool hasMains = false, mainsOnline = false;
    for (const QString& entry : entries) {
        const QString folder = dir.filePath(entry);
        if (attribute(folder, "type") == "Mains") {
            hasMains = true;
            mainsOnline |= attribute(folder, "online") == "1";
        }
    }
    QList<PowerSourceDescription> sources;
    for (const QString& entry : entries) {
        const QString folder = dir.filePath(entry);
        const QString type = attribute(folder, "type");
        if ((type != "Battery" && type != "UPS") || isPeripheral(folder)) continue;
        PowerSourceDescription source;
        source.type = type == "UPS" ? PowerSourceDescription::Type::ups
                                    : PowerSourceDescription::Type::internalBattery;
        source.name = displayName(folder);
        readCapacity(folder, source);
        // Without a mains adapter entry, a battery that is not discharging is on mains.
        source.onMains = hasMains ? mainsOnline : attribute(folder, "status") != "Discharging";
        sources.append(source);
    }
    return sources;
}

// Here a missing folder and one without device batteries both give an empty list.
QList<PeripheralBattery> SysfsPowerSupply::peripherals() const {
    const QDir dir(m_root);
    QList<PeripheralBattery> batteries;
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = dir.filePath(entry);
        if (attribute(folder, "type") != "Battery" || !isPeripheral(folder)) continue;
        const auto percent = number(folder, "capacity");
        // A peripheral without a percent is left out, not shown as empty.
        if (!percent) continue;
        batteries.append({displayName(folder), static_cast<int>(*percent),
                          attribute(folder, "status") == "Charging"});
    }
    return batteries;
}
