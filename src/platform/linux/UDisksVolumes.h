#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QVariantMap>

#include "platform/MountedVolumes.h"
#include "platform/SerialQueue.h"

class QDBusMessage;

// Mounted volumes as UDisks2 on the system bus tells them, kept current from
// its object manager's and properties' signals. What UDisks2 does not carry
// (free space, creation time, the USB link) is read off the main thread, in
// the order the events came, so a volume's unmount never overtakes its mount.
class UDisksVolumes : public MountedVolumes {
    Q_OBJECT
public:
    explicit UDisksVolumes(QDBusConnection bus = QDBusConnection::systemBus(),
                           QString sysRoot = QStringLiteral("/sys"));
    ~UDisksVolumes() override;

    void start() override;
    void describe(const QString& path, QObject* context,
                  std::function<void(std::optional<VolumeFacts>)> done) override;
    void unmountAndEject(const QString& path, QObject* context,
                         std::function<void(bool)> done) override;

private slots:
    void onManagedObjects(const QDBusMessage& reply);
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);

private:
    using Interfaces = QMap<QString, QVariantMap>;

    // Mount path → block object, from the cache.
    QMap<QString, QString> mountPoints() const;
    void mountsChanged();
    // The facts UDisks2 gives; the file system's own are added on the queue.
    std::optional<VolumeFacts> factsFromCache(const QString& mountPath) const;
    QString backingBlock(const QString& block) const;
    QString driveOf(const QString& block) const;
    QVariantMap props(const QString& object, const char* interface) const;
    // Completes `facts` off the main thread, then `done` here.
    void complete(QList<VolumeFacts> facts, std::function<void(QList<VolumeFacts>)> done,
                  QObject* context);

    QDBusConnection m_bus;
    QString m_sysRoot;
    bool m_started = false;
    bool m_listed = false;
    QMap<QString, Interfaces> m_objects;
    QMap<QString, QString> m_mounted;  // as last announced
    SerialQueue m_queue{QStringLiteral("brimlet.drives")};
};
