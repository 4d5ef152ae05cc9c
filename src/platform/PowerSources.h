#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// One power source as the system describes it.
struct PowerSourceDescription {
    enum class Type { internalBattery, ups, other };
    Type type = Type::other;
    QString name;
    std::optional<qint64> currentCapacity;
    std::optional<qint64> maxCapacity;
    bool onMains = false;  // the source is fed from mains power
};

// A battery in a peripheral (mouse, keyboard, headset …).
struct PeripheralBattery {
    QString name;
    int percent = 0;
    bool charging = false;
    bool operator==(const PeripheralBattery&) const = default;
};

// The machine's power sources and the batteries of its peripherals. Reads
// are cheap and never block; `changed` tells when a reading moved.
class PowerSources : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<PowerSources> createDefault();

    // None when the system gives no power-source information at all.
    virtual std::optional<QList<PowerSourceDescription>> snapshot() const = 0;
    virtual QList<PeripheralBattery> peripherals() const = 0;

signals:
    void changed();
};
