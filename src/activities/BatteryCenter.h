#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantList>

class PlatformTimer;
class QQmlEngine;
class QJSEngine;

// Every battery the machine can see — its own and its peripherals' — for
// the batteries widget, with a low-battery activity for a peripheral.
class BatteryCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // One map per device for the batteries widget: name, symbol, charging,
    // levelText, fraction (of the bar) and barColor.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY devicesChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(QColor chargingColor READ chargingColor CONSTANT)
public:
    struct Device {
        QString id;
        QString name;
        int level = 0;
        bool charging = false;
        QString symbol;
        bool isMac = false;
        bool operator==(const Device&) const = default;
    };

    static BatteryCenter& shared();
    static BatteryCenter* create(QQmlEngine*, QJSEngine*);

    void start();
    // Also called each time the batteries widget is shown.
    Q_INVOKABLE void refresh();
    const QList<Device>& devices() const { return m_devices; }

    static QString symbolFor(const QString& name);
    // Green while charging, red below 16 %, orange up to 30 %, else the accent.
    static QColor barColor(int level, bool charging);
    static QString emptyText();
    static QColor chargingColor();

signals:
    void devicesChanged();

private:
    friend class ServiceRegistry;
    BatteryCenter() = default;
    void merge(const QList<Device>& gathered);
    void checkLowBatteries();
    QVariantList rows() const;

    QList<Device> m_devices;
    PlatformTimer* m_timer = nullptr;
    QHash<QString, double> m_warned;  // device id → uptime of its last warning
};
