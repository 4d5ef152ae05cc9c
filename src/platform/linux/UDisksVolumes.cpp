/*
 * Mirrors the UDisks2 object tree in a cache and works out from it which block device is mounted
 * at which path. The signal handlers and the first full reply edit m_objects and queue the touched
 * objects in m_changed. A delayed pass then indexes those objects, compares the result with
 * m_mounted and announces the differences. Volume facts are built in two steps, first from the
 * cache and then on m_queue from the file system and sysfs. Ejecting takes its list of calls from
 * the same cache.
 */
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
// How long changes gather before they are looked at together.
constexpr int kPassDelayMs = 50;

using InterfaceMap = QMap<QString, QVariantMap>;
using ObjectMap = QMap<QDBusObjectPath, InterfaceMap>;

// A variant that holds no object path is read as plain text, so a missing property gives an empty
// string.
QString objectPath(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>()) return value.value<QDBusObjectPath>().path();
    return value.toString();
}

// A D-Bus object path cannot be empty, so UDisks2 writes "/" where a property refers to no object.
bool isObject(const QString& path) {
    return !path.isEmpty() && path != "/";
}

// UDisks2 writes device nodes and mount points as NUL-ended bytes.
QString bytesText(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

// A value that cannot be read as a list of byte strings counts as no mount points at all.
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

// A missing property converts to 0, so an absent size and a size of 0 both come out as unset.
std::optional<qint64> positive(const QVariant& value) {
    const qint64 n = value.toLongLong();
    return n > 0 ? std::optional(n) : std::nullopt;
}

// The bytes "/dev/sda1" with their closing NUL give "sda1"; a block without a Device gives an
// empty name.
QString deviceName(const QVariantMap& block) {
    return QFileInfo(bytesText(block.value("Device").toByteArray())).fileName();
}

// The partition scheme under the names the drive's description knows.
QString mediaContentOf(const QString& tableType) {
    // A table type not listed here is passed on as UDisks2 spells it.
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
    // The counts are in units of f_frsize, not f_bsize: 1000 blocks of 4096 bytes make 4096000.
    // f_bavail leaves out the blocks reserved for root, so the available space can be less than
    // what is free. If the call fails, the three facts keep their defaults.
    if (statvfs(path.constData(), &space) == 0) {
        facts.availableCapacity = qint64(space.f_bavail) * qint64(space.f_frsize);
        facts.totalCapacity = qint64(space.f_blocks) * qint64(space.f_frsize);
        facts.isReadOnly = (space.f_flag & ST_RDONLY) != 0;
    }
    struct statx birth {};
    // statx can succeed on a file system that records no birth time; the returned mask tells
    // whether the field was filled in.
    if (statx(AT_FDCWD, path.constData(), 0, STATX_BTIME, &birth) == 0 &&
        (birth.stx_mask & STATX_BTIME))
        facts.creationDate = QDateTime::fromSecsSinceEpoch(birth.stx_btime.tv_sec);
}

// Sends every call, then tells whether all of them succeeded.
void callAll(QDBusConnection bus, const QList<QDBusMessage>& calls, int timeoutMs, QObject* context,
             std::function<void(bool)> then) {
    // With nothing to send, the answer still comes through the event loop, so `then` does not run
    // before callAll() returns, just as with real calls.
    if (calls.isEmpty()) {
        QTimer::singleShot(0, context, [then] { then(true); });
        return;
    }
    struct Pending {
        qsizetype left;
        bool failed = false;
    };
    // The count is complete before the first call goes out. With three calls it falls from 3 to 0,
    // and `then` runs once, after the last reply, even if the first one failed. A failure is or-ed
    // in, so a later success cannot clear it.
    auto pending = std::make_shared<Pending>(Pending{calls.size()});
    for (const QDBusMessage& call : calls) {
        // The watcher belongs to `context`: if that is destroyed first, the handler goes with it
        // and `then` is not called.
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
    // The UDisks2 methods called through here take one map of options; an empty map asks for the
    // defaults.
    call << QVariantMap();
    return call;
}

}  // namespace

UDisksVolumes::UDisksVolumes(QDBusConnection bus, QString sysRoot)
    : m_bus(std::move(bus)), m_sysRoot(std::move(sysRoot)) {
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ObjectMap>();
    qDBusRegisterMetaType<QList<QByteArray>>();
    // Changes that come together (a hub of disks, a container host starting)
    // are looked at together.
    m_pass.setSingleShot(true);
    m_pass.setInterval(kPassDelayMs);
    connect(&m_pass, &QTimer::timeout, this, &UDisksVolumes::indexChanges);
}

UDisksVolumes::~UDisksVolumes() {
    m_queue.drain();
}

void UDisksVolumes::start() {
    // Without a bus connection m_started stays false, so a later call can try again; once started,
    // further calls do nothing.
    if (m_started || !m_bus.isConnected()) return;
    m_started = true;
    // Naming the service makes Qt accept these signals from its owner only.
    DBusInput::connect(m_bus, kService, kRoot, kObjectManager, "InterfacesAdded", "oa{sa{sv}}",
                       this, SLOT(onInterfacesAdded(QDBusMessage)));
    DBusInput::connect(m_bus, kService, kRoot, kObjectManager, "InterfacesRemoved", "oas", this,
                       SLOT(onInterfacesRemoved(QDBusMessage)));
    // The empty object path subscribes to property changes of every object of the service; the
    // handler sorts out the paths.
    DBusInput::connect(m_bus, kService, QString(), "org.freedesktop.DBus.Properties",
                       "PropertiesChanged", "sa{sv}as", this,
                       SLOT(onPropertiesChanged(QDBusMessage)));
    // The tree is asked for only after the subscriptions are made. In the other order, a change
    // between the reply and the subscription would be lost and the cache would stay stale.
    const auto call =
        QDBusMessage::createMethodCall(kService, kRoot, kObjectManager, "GetManagedObjects");
    m_bus.callWithCallback(call, this, SLOT(onManagedObjects(QDBusMessage)));
}

void UDisksVolumes::onManagedObjects(const QDBusMessage& reply) {
    // A reply of another shape is dropped. m_listed then stays false, so nothing is announced and
    // describe() answers without facts.
    if (!DBusInput::hasSignature(reply, "a{oa{sa{sv}}}")) return;
    const auto objects = qdbus_cast<ObjectMap>(reply.arguments().first().value<QDBusArgument>());
    // Messages from one sender arrive in order, so properties cached from earlier signals are
    // older than this reply, and its values may overwrite them.
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        for (auto iface = it.value().begin(); iface != it.value().end(); ++iface)
            m_objects[it.key().path()][iface.key()].insert(iface.value());
        changed(it.key().path());
    }
    // What changed before the list came is in the cache already; it is
    // announced as present, not as mounted.
    m_pass.stop();
    // The touched paths go unused here, because the whole index is announced below.
    QSet<QString> touched;
    for (const QString& object : std::as_const(m_changed)) reindex(object, touched);
    m_changed.clear();
    m_listed = true;
    m_mounted.clear();
    QList<VolumeFacts> present;
    for (auto it = m_claimedBy.begin(); it != m_claimedBy.end(); ++it) {
        const QString block = blockAt(it.key());
        // Volumes that are not browsable are recorded too, though left out of the list:
        // unmountAndEject() looks paths up in m_mounted, and their unmounting is announced from
        // it.
        m_mounted.insert(it.key(), block);
        if (auto facts = factsOf(it.key(), block); facts && facts->isBrowsable.value_or(true))
            present.append(*facts);
    }
    // m_claimedBy is a hash without a fixed order, so sorting by path makes the list repeatable.
    std::sort(present.begin(), present.end(),
              [](const VolumeFacts& a, const VolumeFacts& b) { return a.path < b.path; });
    complete(
        present, [this](QList<VolumeFacts> facts) { emit listed(facts); }, this);
}

void UDisksVolumes::onInterfacesAdded(const QDBusMessage& message) {
    const QString path = message.arguments()[0].value<QDBusObjectPath>().path();
    const auto interfaces = qdbus_cast<InterfaceMap>(message.arguments()[1].value<QDBusArgument>());
    // An added interface replaces its cached properties as a whole, while the object's other
    // interfaces stay.
    for (auto it = interfaces.begin(); it != interfaces.end(); ++it)
        m_objects[path][it.key()] = it.value();
    changed(path);
}

void UDisksVolumes::onInterfacesRemoved(const QDBusMessage& message) {
    const QString path = message.arguments()[0].value<QDBusObjectPath>().path();
    auto it = m_objects.find(path);
    if (it == m_objects.end()) return;
    for (const QString& interface : message.arguments()[1].toStringList()) it->remove(interface);
    // An object that lost its last interface leaves the cache but is still queued below, so that
    // reindex() finds it gone and gives up its mount paths.
    if (it->isEmpty()) m_objects.erase(it);
    changed(path);
}

void UDisksVolumes::onPropertiesChanged(const QDBusMessage& message) {
    if (!message.path().startsWith(kRoot + '/')) return;
    const QString interface = message.arguments()[0].toString();
    auto object = m_objects.find(message.path());
    // Changes are merged only into an interface already cached. Creating one from a partial set of
    // properties would make the contains() checks elsewhere take it for a complete interface.
    if (object == m_objects.end() || !object->contains(interface)) return;
    const auto changedProps =
        qdbus_cast<QVariantMap>(message.arguments()[1].value<QDBusArgument>());
    (*object)[interface].insert(changedProps);
    changed(message.path());
}

void UDisksVolumes::changed(const QString& object) {
    m_changed.insert(object);
    // A running timer is not restarted, so a steady stream of changes cannot keep putting the pass
    // off: it is due 50 ms after the first of them.
    if (!m_pass.isActive()) m_pass.start();
}

void UDisksVolumes::reindex(const QString& object, QSet<QString>& touched) {
    ++m_objectsIndexed;
    QStringList now;
    const auto it = m_objects.constFind(object);
    // An object that is gone, or lacks either interface, keeps `now` empty and so loses all the
    // paths it claimed before.
    if (it != m_objects.constEnd() && it->contains(kBlock) && it->contains(kFilesystem))
        now = mountPathsOf(it->value(kFilesystem).value("MountPoints"));
    now.removeDuplicates();
    const QStringList before = m_mountsOf.value(object);
    if (before == now) return;
    // If the paths were /a and /b and are now /b and /c, then /a loses this object's claim, /c
    // gains it, and all three are touched. Touching /b is harmless, as indexChanges() skips a path
    // whose block is the same.
    const QSet<QString> kept(now.begin(), now.end());
    for (const QString& path : before) {
        if (kept.contains(path)) continue;
        auto claims = m_claimedBy.find(path);
        if (claims != m_claimedBy.end()) {
            claims->remove(object);
            // No empty set stays behind: onManagedObjects() takes each key of m_claimedBy for a
            // mounted path.
            if (claims->isEmpty()) m_claimedBy.erase(claims);
        }
        touched.insert(path);
    }
    for (const QString& path : now) {
        m_claimedBy[path].insert(object);
        touched.insert(path);
    }
    // Only objects with mount paths have an entry; a missing one reads as an empty list in the
    // comparison above.
    if (now.isEmpty())
        m_mountsOf.remove(object);
    else
        m_mountsOf.insert(object, now);
}

QString UDisksVolumes::blockAt(const QString& path) const {
    const auto claims = m_claimedBy.constFind(path);
    if (claims == m_claimedBy.constEnd() || claims->isEmpty()) return {};
    // The set has no order of its own, so taking the greatest path gives the same answer in every
    // pass: of blocks ending in sda1 and sdb1, the latter. A choice that varied would be announced
    // as a remount.
    return *std::max_element(claims->begin(), claims->end());
}

void UDisksVolumes::indexChanges() {
    // describe() calls this directly, so the timer may still be running; its pass would find
    // nothing left to do.
    m_pass.stop();
    QSet<QString> touched;
    for (const QString& object : std::as_const(m_changed)) reindex(object, touched);
    m_changed.clear();
    // Before the first listing the index is brought up to date silently; onManagedObjects()
    // announces its content later.
    if (!m_listed || touched.isEmpty()) return;
    QStringList paths(touched.begin(), touched.end());
    paths.sort();
    QStringList gone;
    QList<VolumeFacts> came;
    for (const QString& path : std::as_const(paths)) {
        const QString was = m_mounted.value(path);
        const QString block = blockAt(path);
        // The comparison is with what was last announced, so a path that was mounted and unmounted
        // again within one pass causes no signal.
        if (was == block) continue;
        // When another block took over the path, say sdb1 after sda1, the path lands in both lists
        // and is announced as unmounted, then as mounted with the new facts.
        if (!was.isEmpty()) gone.append(path);
        if (block.isEmpty()) {
            m_mounted.remove(path);
            continue;
        }
        m_mounted.insert(path, block);
        if (auto facts = factsOf(path, block)) came.append(*facts);
    }
    // With unmounts alone the trip through the queue is still made, so they wait behind mounts
    // whose facts are still being read.
    if (gone.isEmpty() && came.isEmpty()) return;
    // One trip to the queue for the whole pass: the unmounts first, as they
    // came before what was mounted in their place.
    complete(
        came,
        [this, gone](QList<VolumeFacts> mounted) {
            for (const QString& path : gone) emit unmounted(path);
            for (const VolumeFacts& facts : mounted) emit this->mounted(facts);
        },
        this);
}

QVariantMap UDisksVolumes::props(const QString& object, const char* interface) const {
    // An unknown object or interface gives an empty map, so callers can chain value() without
    // checking first.
    return m_objects.value(object).value(QLatin1String(interface));
}

QString UDisksVolumes::backingBlock(const QString& block) const {
    // An unlocked encrypted volume stands on the partition that holds it.
    const QString backing = objectPath(props(block, kBlock).value("CryptoBackingDevice"));
    // Falls back to the block itself when nothing is behind it or the backing object is not
    // cached, so the result can be used like any block.
    return isObject(backing) && m_objects.contains(backing) ? backing : block;
}

QString UDisksVolumes::driveOf(const QString& block) const {
    // The drive is looked up on the backing block, so an unlocked volume counts to the same drive
    // as the partition that holds it. The result is empty when no cached drive is named.
    const QString drive = objectPath(props(backingBlock(block), kBlock).value("Drive"));
    return isObject(drive) && m_objects.contains(drive) ? drive : QString();
}

std::optional<VolumeFacts> UDisksVolumes::factsOf(const QString& mountPath,
                                                  const QString& blockPath) const {
    if (blockPath.isEmpty()) return std::nullopt;
    // Up to four objects describe one volume. For a file system on dm-0, unlocked from partition
    // sda2, `block` is dm-0, `backing` is sda2, `whole` is sda through the partition's table, and
    // `drive` is the hardware. The device name is then "dm-0", while the partition size is that of
    // sda2. Without a partition table the backing block itself counts as the whole disk.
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
    // A file system without a label goes by its mount folder: "/media/disk" gives "disk".
    if (facts.name.isEmpty()) facts.name = QFileInfo(mountPath).fileName();
    facts.isInternal = block.value("HintSystem").toBool();
    facts.isBrowsable = !block.value("HintIgnore").toBool();
    facts.uuid = nonEmpty(block.value("IdUUID").toString().toUpper());
    facts.volumeKind = nonEmpty(block.value("IdType").toString());
    facts.deviceName = nonEmpty(deviceName(block));
    facts.partitionSize = positive(backing.value("Size"));
    facts.wholeDiskName = nonEmpty(deviceName(whole));
    facts.wholeDiskSize = positive(drive.value("Size"));
    // Volumes without a drive, or whose drive gives no size, take the size of the whole block
    // device.
    if (!facts.wholeDiskSize) facts.wholeDiskSize = positive(whole.value("Size"));
    if (m_objects.value(wholePath).contains(kPartitionTable))
        facts.mediaContent =
            mediaContentOf(props(wholePath, kPartitionTable).value("Type").toString());
    // A partition of a loop device has the Loop interface on the whole device, not on itself, so
    // both are looked at. Being set first, this protocol is kept over the drive's bus, and
    // complete() keeps it too.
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
        // A drive on a named bus such as "usb" is external whatever the other flags say; without
        // one it counts as internal only if it is neither removable nor ejectable.
        facts.deviceInternal = bus.isEmpty() && !drive.value("Removable").toBool() &&
                               !drive.value("Ejectable").toBool();
        // -1 says only that the disk spins at an unknown rate; many USB
        // bridges claim that of flash disks too, so it is not taken as said.
        const int rotation = drive.value("RotationRate", -1).toInt();
        // 0 means a medium that does not rotate, a positive value is its speed. A missing property
        // is read as -1 and leaves the medium type unset.
        if (rotation == 0) facts.mediumType = QStringLiteral("Solid State");
        if (rotation > 0) facts.mediumType = QStringLiteral("Rotational");
    }
    return facts;
}

void UDisksVolumes::complete(QList<VolumeFacts> facts, std::function<void(QList<VolumeFacts>)> done,
                             QObject* context) {
    // The root is copied so that the work on the queue uses only its own data and no member of
    // this object.
    const QString sysRoot = m_sysRoot;
    m_queue.run<QList<VolumeFacts>>(
        context,
        [facts, sysRoot]() mutable {
            for (VolumeFacts& volume : facts) {
                readFileSystem(volume);
                // Sysfs is asked about the whole disk, or about the volume's own device where that
                // name is not known.
                const auto bus = SysfsBlockDevice::read(
                    sysRoot, volume.wholeDiskName.value_or(volume.deviceName.value_or(QString())));
                // A protocol found in sysfs replaces the one derived from the UDisks2 bus, except
                // for loop devices. With the serial it is the other way round: sysfs only fills in
                // one that UDisks2 did not give.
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
    // Changes still waiting for their pass are the cache's news too.
    if (m_listed && !m_changed.isEmpty()) indexChanges();
    // Before the first listing, or for a path where nothing is mounted, the list stays empty. It
    // goes through the queue all the same, so `done` is answered in turn behind work queued
    // earlier.
    const auto facts = m_listed ? factsOf(path, blockAt(path)) : std::nullopt;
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
    // The calls below are tied to this object, not to `context`. If the caller goes away midway,
    // the sequence still runs on and only its answer is dropped.
    QPointer<QObject> guard(context);
    auto finish = [guard, done](bool ok) {
        if (guard) done(ok);
    };
    const QString block = m_mounted.value(path);
    const QString drive = block.isEmpty() ? QString() : driveOf(block);
    // Fails for a path that was not announced as mounted and for a volume without a drive, such as
    // a loop device. The answer is deferred so that `done` does not run inside this call.
    if (drive.isEmpty()) {
        QTimer::singleShot(0, this, [finish] { finish(false); });
        return;
    }
    // Every mounted file system of the disk goes, then the locks of its
    // encrypted volumes are closed, then the disk is powered off.
    QList<QDBusMessage> unmounts, locks, powerOff;
    // All calls are collected before the first is sent, since unmounting changes the cache. With
    // sda1 mounted and sda2 unlocked as a mounted dm-0, this gives Unmount for sda1 and dm-0, then
    // Lock for sda2.
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (!it->contains(kBlock) || driveOf(it.key()) != drive) continue;
        if (it->contains(kFilesystem) &&
            !mountPathsOf(it->value(kFilesystem).value("MountPoints")).isEmpty())
            unmounts.append(methodCall(it.key(), kFilesystem, "Unmount"));
        const QString backing = backingBlock(it.key());
        // Lock goes to the encrypted partition, not to the unlocked device on top of it; a block
        // that backs itself has nothing to lock.
        if (backing != it.key() && m_objects.value(backing).contains(kEncrypted))
            locks.append(methodCall(backing, kEncrypted, "Lock"));
    }
    const QVariantMap driveProps = props(drive, kDrive);
    // Powering off is preferred to ejecting. A drive that offers neither leaves the list empty,
    // which callAll() reports as success, so unmounting and locking are then enough.
    if (driveProps.value("CanPowerOff").toBool())
        powerOff.append(methodCall(drive, kDrive, "PowerOff"));
    else if (driveProps.value("Ejectable").toBool())
        powerOff.append(methodCall(drive, kDrive, "Eject"));

    QDBusConnection bus = m_bus;
    callAll(bus, unmounts, kUnmountTimeoutMs, this, [=, this](bool unmounted) {
        // Each stage starts only after the whole stage before it succeeded: an encrypted volume
        // cannot be locked while mounted, and the drive must not lose power while in use. After a
        // failure, volumes already unmounted stay so.
        if (!unmounted) return finish(false);
        callAll(bus, locks, kPowerOffTimeoutMs, this, [=, this](bool locked) {
            if (!locked) return finish(false);
            callAll(bus, powerOff, kPowerOffTimeoutMs, this, finish);
        });
    });
}
