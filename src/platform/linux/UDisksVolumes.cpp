#include "platform/linux/UDisksVolumes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include "platform/linux/DBusInput.h"
#include "platform/linux/SysfsBlockDevice.h"

std::unique_ptr<MountedVolumes> MountedVolumes::createDefault() {
    return std::make_unique<UDisksVolumes>();
}

namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
constexpr char kBlock[] = "org.freedesktop.UDisks2.Block";
constexpr char kFilesystem[] = "org.freedesktop.UDisks2.Filesystem";
constexpr char kPartition[] = "org.freedesktop.UDisks2.Partition";
constexpr char kPartitionTable[] = "org.freedesktop.UDisks2.PartitionTable";
constexpr char kLoop[] = "org.freedesktop.UDisks2.Loop";
constexpr char kDrive[] = "org.freedesktop.UDisks2.Drive";
constexpr char kEncrypted[] = "org.freedesktop.UDisks2.Encrypted";
// Unmounting flushes what is still being written to the disk.
constexpr int kUnmountTimeoutMs = 120000;
constexpr int kPowerOffTimeoutMs = 60000;

using InterfaceMap = QMap<QString, QVariantMap>;
using ObjectMap = QMap<QDBusObjectPath, InterfaceMap>;

QString objectPath(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
    return value.toString();
}

bool isObject(const QString& path) {
    return !path.isEmpty() && path != "/";
}

// UDisks2 writes device nodes and mount points as NUL-ended bytes.
QString bytesText(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QStringList mountPathsOf(const QVariant& value) {
    QStringList paths;
    for (const QByteArray& bytes :
         DBusInput::read<QList<QByteArray>>(value).value_or(QList<QByteArray>()))
        if (const QString path = bytesText(bytes); !path.isEmpty()) paths.append(path);
    return paths;
}

std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<qint64> positive(const QVariant& value) {
    const qint64 n = value.toLongLong();
    return n > 0 ? std::optional(n) : std::nullopt;
}

QString deviceName(const QVariantMap& block) {
    return QFileInfo(bytesText(block.value("Device").toByteArray())).fileName();
}

// The partition scheme under the names the drive's description knows.
QString mediaContentOf(const QString& tableType) {
    if (tableType == "gpt") return QStringLiteral("GUID_partition_scheme");
    if (tableType == "dos") return QStringLiteral("FDisk_partition_scheme");
    if (tableType == "apm" || tableType == "mac") return QStringLiteral("Apple_partition_scheme");
    return tableType;
}

QString protocolOfBus(const QString& connectionBus) {
    if (connectionBus == "usb") return QStringLiteral("USB");
    if (connectionBus == "sdio") return QStringLiteral("Secure Digital");
    if (connectionBus == "ieee1394") return QStringLiteral("FireWire");
    return {};
}

// What the file system itself tells: space, read-only mount, birth time.
void readFileSystem(VolumeFacts& facts) {
    const QByteArray path = QFile::encodeName(facts.path);
    struct statvfs space {};
    if (statvfs(path.constData(), &space) == 0) {
        facts.availableCapacity = qint64(space.f_bavail) * qint64(space.f_frsize);
        facts.totalCapacity = qint64(space.f_blocks) * qint64(space.f_frsize);
        facts.isReadOnly = (space.f_flag & ST_RDONLY) != 0;
    }
    struct statx birth {};
    if (statx(AT_FDCWD, path.constData(), 0, STATX_BTIME, &birth) == 0 &&
        (birth.stx_mask & STATX_BTIME))
        facts.creationDate = QDateTime::fromSecsSinceEpoch(birth.stx_btime.tv_sec);
}

// Sends every call, then tells whether all of them succeeded.
void callAll(QDBusConnection bus, const QList<QDBusMessage>& calls, int timeoutMs, QObject* context,
             std::function<void(bool)> then) {
    if (calls.isEmpty()) {
        QTimer::singleShot(0, context, [then] { then(true); });
        return;
    }
    struct Pending {
        qsizetype left;
        bool failed = false;
    };
    auto pending = std::make_shared<Pending>(Pending{calls.size()});
    for (const QDBusMessage& call : calls) {
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                         [watcher, pending, then](QDBusPendingCallWatcher*) {
                             watcher->deleteLater();
                             pending->failed |= watcher->isError();
                             if (--pending->left == 0) then(!pending->failed);
                         });
    }
}

QDBusMessage methodCall(const QString& object, const char* interface, const char* method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, object, QLatin1String(interface), method);
    call << QVariantMap();
    return call;
}

}  // namespace

UDisksVolumes::UDisksVolumes(QDBusConnection bus, QString sysRoot)
    : m_bus(std::move(bus)), m_sysRoot(std::move(sysRoot)) {
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ObjectMap>();
    qDBusRegisterMetaType<QList<QByteArray>>();
}

UDisksVolumes::~UDisksVolumes() {
    m_queue.drain();
}

void UDisksVolumes::start() {
    if (m_started || !m_bus.isConnected()) return;
    m_started = true;
    // Naming the service makes Qt accept these signals from its owner only.
    DBusInput::connect(m_bus, kService, kRoot, kObjectManager, "InterfacesAdded", "oa{sa{sv}}",
                       this, SLOT(onInterfacesAdded(QDBusMessage)));
    DBusInput::connect(m_bus, kService, kRoot, kObjectManager, "InterfacesRemoved", "oas", this,
                       SLOT(onInterfacesRemoved(QDBusMessage)));
    DBusInput::connect(m_bus, kService, QString(), "org.freedesktop.DBus.Properties",
                       "PropertiesChanged", "sa{sv}as", this,
                       SLOT(onPropertiesChanged(QDBusMessage)));
    const auto call =
        QDBusMessage::createMethodCall(kService, kRoot, kObjectManager, "GetManagedObjects");
    m_bus.callWithCallback(call, this, SLOT(onManagedObjects(QDBusMessage)));
}

void UDisksVolumes::onManagedObjects(const QDBusMessage& reply) {
    if (!DBusInput::hasSignature(reply, "a{oa{sa{sv}}}")) return;
    const auto objects = qdbus_cast<ObjectMap>(reply.arguments().first().value<QDBusArgument>());
    for (auto it = objects.begin(); it != objects.end(); ++it)
        for (auto iface = it.value().begin(); iface != it.value().end(); ++iface)
            m_objects[it.key().path()][iface.key()].insert(iface.value());
    m_listed = true;
    m_mounted = mountPoints();
    QList<VolumeFacts> present;
    for (const QString& path : m_mounted.keys())
        if (auto facts = factsFromCache(path); facts && facts->isBrowsable.value_or(true))
            present.append(*facts);
    complete(
        present, [this](QList<VolumeFacts> facts) { emit listed(facts); }, this);
}

void UDisksVolumes::onInterfacesAdded(const QDBusMessage& message) {
    const QString path = message.arguments()[0].value<QDBusObjectPath>().path();
    const auto interfaces = qdbus_cast<InterfaceMap>(message.arguments()[1].value<QDBusArgument>());
    for (auto it = interfaces.begin(); it != interfaces.end(); ++it)
        m_objects[path][it.key()] = it.value();
    mountsChanged();
}

void UDisksVolumes::onInterfacesRemoved(const QDBusMessage& message) {
    const QString path = message.arguments()[0].value<QDBusObjectPath>().path();
    auto it = m_objects.find(path);
    if (it == m_objects.end()) return;
    for (const QString& interface : message.arguments()[1].toStringList()) it->remove(interface);
    if (it->isEmpty()) m_objects.erase(it);
    mountsChanged();
}

void UDisksVolumes::onPropertiesChanged(const QDBusMessage& message) {
    if (!message.path().startsWith(kRoot + '/')) return;
    const QString interface = message.arguments()[0].toString();
    auto object = m_objects.find(message.path());
    if (object == m_objects.end() || !object->contains(interface)) return;
    const auto changed = qdbus_cast<QVariantMap>(message.arguments()[1].value<QDBusArgument>());
    (*object)[interface].insert(changed);
    mountsChanged();
}

QMap<QString, QString> UDisksVolumes::mountPoints() const {
    QMap<QString, QString> mounts;
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (!it->contains(kBlock) || !it->contains(kFilesystem)) continue;
        for (const QString& path : mountPathsOf(it->value(kFilesystem).value("MountPoints")))
            mounts.insert(path, it.key());
    }
    return mounts;
}

void UDisksVolumes::mountsChanged() {
    if (!m_listed) return;
    const QMap<QString, QString> now = mountPoints();
    for (auto it = m_mounted.begin(); it != m_mounted.end(); ++it) {
        if (now.value(it.key()) == it.value()) continue;
        complete(
            {}, [this, path = it.key()](QList<VolumeFacts>) { emit unmounted(path); }, this);
    }
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (m_mounted.value(it.key()) == it.value()) continue;
        if (const auto facts = factsFromCache(it.key()))
            complete(
                {*facts}, [this](QList<VolumeFacts> f) { emit mounted(f.first()); }, this);
    }
    m_mounted = now;
}

QVariantMap UDisksVolumes::props(const QString& object, const char* interface) const {
    return m_objects.value(object).value(QLatin1String(interface));
}

QString UDisksVolumes::backingBlock(const QString& block) const {
    // An unlocked encrypted volume stands on the partition that holds it.
    const QString backing = objectPath(props(block, kBlock).value("CryptoBackingDevice"));
    return isObject(backing) && m_objects.contains(backing) ? backing : block;
}

QString UDisksVolumes::driveOf(const QString& block) const {
    const QString drive = objectPath(props(backingBlock(block), kBlock).value("Drive"));
    return isObject(drive) && m_objects.contains(drive) ? drive : QString();
}

std::optional<VolumeFacts> UDisksVolumes::factsFromCache(const QString& mountPath) const {
    const QString blockPath = mountPoints().value(mountPath);
    if (blockPath.isEmpty()) return std::nullopt;
    const QVariantMap block = props(blockPath, kBlock);
    const QString backingPath = backingBlock(blockPath);
    const QVariantMap backing = props(backingPath, kBlock);
    const QString tablePath = objectPath(props(backingPath, kPartition).value("Table"));
    const QString wholePath = isObject(tablePath) ? tablePath : backingPath;
    const QVariantMap whole = props(wholePath, kBlock);
    const QString drivePath = driveOf(blockPath);
    const QVariantMap drive = props(drivePath, kDrive);

    VolumeFacts facts;
    facts.path = mountPath;
    facts.name = block.value("IdLabel").toString();
    if (facts.name.isEmpty()) facts.name = QFileInfo(mountPath).fileName();
    facts.isInternal = block.value("HintSystem").toBool();
    facts.isBrowsable = !block.value("HintIgnore").toBool();
    facts.uuid = nonEmpty(block.value("IdUUID").toString().toUpper());
    facts.volumeKind = nonEmpty(block.value("IdType").toString());
    facts.deviceName = nonEmpty(deviceName(block));
    facts.partitionSize = positive(backing.value("Size"));
    facts.wholeDiskName = nonEmpty(deviceName(whole));
    facts.wholeDiskSize = positive(drive.value("Size"));
    if (!facts.wholeDiskSize) facts.wholeDiskSize = positive(whole.value("Size"));
    if (m_objects.value(wholePath).contains(kPartitionTable))
        facts.mediaContent =
            mediaContentOf(props(wholePath, kPartitionTable).value("Type").toString());
    if (m_objects.value(backingPath).contains(kLoop) || m_objects.value(wholePath).contains(kLoop))
        facts.protocol = QStringLiteral("Virtual Interface");
    if (!drivePath.isEmpty()) {
        const QString bus = drive.value("ConnectionBus").toString();
        if (facts.protocol.isEmpty()) facts.protocol = protocolOfBus(bus);
        facts.vendor = drive.value("Vendor").toString();
        facts.model = drive.value("Model").toString();
        facts.revision = nonEmpty(drive.value("Revision").toString().trimmed());
        facts.serial = nonEmpty(drive.value("Serial").toString().trimmed());
        facts.removable = drive.value("MediaRemovable").toBool();
        facts.deviceInternal = bus.isEmpty() && !drive.value("Removable").toBool() &&
                               !drive.value("Ejectable").toBool();
        // -1 says only that the disk spins at an unknown rate; many USB
        // bridges claim that of flash disks too, so it is not taken as said.
        const int rotation = drive.value("RotationRate", -1).toInt();
        if (rotation == 0) facts.mediumType = QStringLiteral("Solid State");
        if (rotation > 0) facts.mediumType = QStringLiteral("Rotational");
    }
    return facts;
}

void UDisksVolumes::complete(QList<VolumeFacts> facts, std::function<void(QList<VolumeFacts>)> done,
                             QObject* context) {
    const QString sysRoot = m_sysRoot;
    m_queue.run<QList<VolumeFacts>>(
        context,
        [facts, sysRoot]() mutable {
            for (VolumeFacts& volume : facts) {
                readFileSystem(volume);
                const auto bus = SysfsBlockDevice::read(
                    sysRoot, volume.wholeDiskName.value_or(volume.deviceName.value_or(QString())));
                if (!bus.protocol.isEmpty() && volume.protocol != "Virtual Interface")
                    volume.protocol = bus.protocol;
                volume.linkSpeed = bus.linkSpeed;
                if (!volume.serial) volume.serial = bus.serial;
            }
            return facts;
        },
        std::move(done));
}

void UDisksVolumes::describe(const QString& path, QObject* context,
                             std::function<void(std::optional<VolumeFacts>)> done) {
    const auto facts = m_listed ? factsFromCache(path) : std::nullopt;
    QList<VolumeFacts> list;
    if (facts) list.append(*facts);
    complete(
        list,
        [done](QList<VolumeFacts> f) {
            done(f.isEmpty() ? std::nullopt : std::optional(f.first()));
        },
        context);
}

void UDisksVolumes::unmountAndEject(const QString& path, QObject* context,
                                    std::function<void(bool)> done) {
    QPointer<QObject> guard(context);
    auto finish = [guard, done](bool ok) {
        if (guard) done(ok);
    };
    const QString block = m_mounted.value(path);
    const QString drive = block.isEmpty() ? QString() : driveOf(block);
    if (drive.isEmpty()) {
        QTimer::singleShot(0, this, [finish] { finish(false); });
        return;
    }
    // Every mounted file system of the disk goes, then the locks of its
    // encrypted volumes are closed, then the disk is powered off.
    QList<QDBusMessage> unmounts, locks, powerOff;
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (!it->contains(kBlock) || driveOf(it.key()) != drive) continue;
        if (it->contains(kFilesystem) &&
            !mountPathsOf(it->value(kFilesystem).value("MountPoints")).isEmpty())
            unmounts.append(methodCall(it.key(), kFilesystem, "Unmount"));
        const QString backing = backingBlock(it.key());
        if (backing != it.key() && m_objects.value(backing).contains(kEncrypted))
            locks.append(methodCall(backing, kEncrypted, "Lock"));
    }
    const QVariantMap driveProps = props(drive, kDrive);
    if (driveProps.value("CanPowerOff").toBool())
        powerOff.append(methodCall(drive, kDrive, "PowerOff"));
    else if (driveProps.value("Ejectable").toBool())
        powerOff.append(methodCall(drive, kDrive, "Eject"));

    QDBusConnection bus = m_bus;
    callAll(bus, unmounts, kUnmountTimeoutMs, this, [=, this](bool unmounted) {
        if (!unmounted) return finish(false);
        callAll(bus, locks, kPowerOffTimeoutMs, this, [=, this](bool locked) {
            if (!locked) return finish(false);
            callAll(bus, powerOff, kPowerOffTimeoutMs, this, finish);
        });
    });
}
