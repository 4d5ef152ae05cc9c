#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTimer>
#include <QVariantMap>

#include "platform/MountedVolumes.h"
#include "platform/SerialQueue.h"

class QDBusMessage;

// Mounted volumes as UDisks2 on the system bus tells them, kept current from
// its object manager's and properties' signals. What UDisks2 does not carry
// (free space, creation time, the USB link) is read off the main thread, in
// the order the events came, so a volume's unmount never overtakes its mount.
// A machine may have thousands of mounts: each change reads only the objects
// it names, and a storm of changes is looked at once, in one pass.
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

    // How many objects the mount index has read so far: each changed object
    // once per pass, never the whole cache for one change.
    qint64 objectsIndexed() const { return m_objectsIndexed; }

private slots:
    void onManagedObjects(const QDBusMessage& reply);
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);

private:
    using Interfaces = QMap<QString, QVariantMap>;

    // An object of the cache changed: looked at in the next pass.
    void changed(const QString& object);
    // Reads the changed objects' mount points into the index and, once
    // listed, announces what came and went.
    void indexChanges();
    // Reads one object's mount points into the index; adds the mount paths
    // whose block may have changed to `touched`.
    void reindex(const QString& object, QSet<QString>& touched);
    // The block mounted at `path` as the index tells: of several claiming
    // it, the last in object order.
    QString blockAt(const QString& path) const;
    // The facts UDisks2 gives; the file system's own are added on the queue.
    std::optional<VolumeFacts> factsOf(const QString& mountPath, const QString& blockPath) const;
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
    QMap<QString, QString> m_mounted;           // as last announced
    QSet<QString> m_changed;                    // objects not indexed since they changed
    QHash<QString, QStringList> m_mountsOf;     // block → its mount paths
    QHash<QString, QSet<QString>> m_claimedBy;  // mount path → blocks
    QTimer m_pass;
    qint64 m_objectsIndexed = 0;
    SerialQueue m_queue{QStringLiteral("brimlet.drives")};
};
