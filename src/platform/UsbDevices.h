#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// One interface of a USB device, by its class codes.
struct UsbInterface {
    int interfaceClass = 0;
    int subClass = 0;
    int protocol = 0;
    bool operator==(const UsbInterface&) const = default;
};

// What a USB device says about itself. Absent fields were not reported.
struct UsbDeviceProperties {
    std::optional<QString> product;
    std::optional<QString> vendorName;
    std::optional<int> vendorId;
    std::optional<int> deviceClass;
    std::optional<qint64> linkSpeed;  // bits per second
    QList<UsbInterface> interfaces;
};

// The USB devices attached to the machine, each under an id that stays the
// same while it is plugged in. Events arrive on the main thread.
class UsbDevices : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<UsbDevices> createDefault();

    // Begins watching; false when devices cannot be watched at all.
    virtual bool start() = 0;
    virtual QList<QString> present() const = 0;
    // Read now; none once the device has gone.
    virtual std::optional<UsbDeviceProperties> properties(const QString& id) const = 0;

signals:
    void added(const QString& id);
    void removed(const QString& id);
};
