/*
 * Starts a Python dbusmock template, kept here as a string, that plays the UDisks2 service, and
 * steers it over D-Bus. The constructor writes the template to a temporary folder and hands it to
 * DBusMock; the other calls go to the methods the template adds at the root object, or to
 * dbusmock's own UpdateProperties on a block. Objects, mount points and busy marks live on the
 * Python side, so a change made by a client's Unmount needs no bookkeeping here. The methods that
 * talk to the mock use it unchecked: isRunning() must hold first.
 */
#include "support/UDisksMock.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QFile>

namespace {

// The template's own methods are called on this object; drives and block devices lie below it.
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kPrefix = QStringLiteral("org.freedesktop.UDisks2.");

// dbusmock template: the manager is the object manager of every object.
constexpr char kTemplate[] = R"py(
import dbus
from dbusmock import MOCK_IFACE, mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

OM = 'org.freedesktop.DBus.ObjectManager'
FS = 'org.freedesktop.UDisks2.Filesystem'
DRIVE = 'org.freedesktop.UDisks2.Drive'
ENCRYPTED = 'org.freedesktop.UDisks2.Encrypted'

UNMOUNT = '''
if self.path in objects['/org/freedesktop/UDisks2'].busy:
    raise dbus.exceptions.DBusException('Target is busy', name='org.freedesktop.UDisks2.Error.DeviceBusy')
self.UpdateProperties('org.freedesktop.UDisks2.Filesystem', {'MountPoints': dbus.Array([], signature='ay')})
'''


def load(mock, parameters):
    mock.busy = set()
    mock.AddProperties(MAIN_IFACE, {'Version': '2.9.4'})


@dbus.service.method(MOCK_IFACE, in_signature='oa{sa{sv}}', out_signature='')
def AddUDisksObject(self, path, interfaces):
    names = list(interfaces.keys())
    self.AddObject(path, names[0], interfaces[names[0]], [])
    obj = mockobject.objects[path]
    for name in names[1:]:
        obj.AddProperties(name, interfaces[name])
    if FS in interfaces:
        obj.AddMethod(FS, 'Unmount', 'a{sv}', '', UNMOUNT)
    if DRIVE in interfaces:
        obj.AddMethod(DRIVE, 'PowerOff', 'a{sv}', '', '')
        obj.AddMethod(DRIVE, 'Eject', 'a{sv}', '', '')
    if ENCRYPTED in interfaces:
        obj.AddMethod(ENCRYPTED, 'Lock', 'a{sv}', '', '')
    self.EmitSignal(OM, 'InterfacesAdded', 'oa{sa{sv}}', [path, interfaces])


@dbus.service.method(MOCK_IFACE, in_signature='ssu', out_signature='')
def AddMountedDisks(self, prefix, folder, count):
    for i in range(count):
        name = '%s%d' % (prefix, i)
        drive = '/org/freedesktop/UDisks2/drives/' + name
        AddUDisksObject(self, drive, {DRIVE: {
            'Vendor': 'SanDisk', 'Model': 'Ultra', 'Revision': '1.00', 'Serial': name,
            'Size': dbus.UInt64(64000000000), 'ConnectionBus': 'usb', 'Removable': True,
            'MediaRemovable': False, 'Ejectable': False, 'CanPowerOff': True,
            'RotationRate': dbus.Int32(0)}})
        device = dbus.ByteArray(('/dev/%s' % name).encode() + b'\0')
        mount = dbus.ByteArray(('%s/%s' % (folder, name)).encode() + b'\0')
        AddUDisksObject(self, '/org/freedesktop/UDisks2/block_devices/' + name, {
            'org.freedesktop.UDisks2.Block': {
                'Device': device, 'Drive': dbus.ObjectPath(drive),
                'CryptoBackingDevice': dbus.ObjectPath('/'), 'Size': dbus.UInt64(64000000000),
                'IdLabel': name, 'IdType': 'exfat', 'IdUUID': '', 'HintSystem': False,
                'HintIgnore': False},
            FS: {'MountPoints': dbus.Array([mount], signature='ay')}})


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def RemoveUDisksObject(self, path):
    names = list(mockobject.objects[path].props.keys())
    self.RemoveObject(path)
    self.EmitSignal(OM, 'InterfacesRemoved', 'oas', [path, names])


@dbus.service.method(MOCK_IFACE, in_signature='ob', out_signature='')
def SetBusy(self, path, busy):
    if busy:
        self.busy.add(str(path))
    else:
        self.busy.discard(str(path))
)py";

}  // namespace

// If the template cannot be opened for writing, m_mock stays null and isRunning() reports false.
UDisksMock::UDisksMock() {
    // QtDBus can send these containers only once they are registered: the first travels as
    // a{sa{sv}}, the interfaces of AddUDisksObject, the second as aay, the MountPoints property.
    qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
    qDBusRegisterMetaType<QList<QByteArray>>();
    const QString file = m_dir.filePath("udisks2.py");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(kTemplate);
    // Closing flushes QFile's buffer, so the whole template is on disk before the mock gets its
    // path.
    out.close();
    m_mock = std::make_unique<DBusMock>(file, "org.freedesktop.UDisks2");
}

// The name becomes the last element of a D-Bus path, so it may hold only ASCII letters, digits and
// underscores: "usb0" gives /org/freedesktop/UDisks2/drives/usb0. The template announces the
// object with InterfacesAdded.
QString UDisksMock::addDrive(const QString& name, const QVariantMap& drive) {
    const QString path = kRoot + "/drives/" + name;
    m_mock->mock(kRoot, "AddUDisksObject",
                 {objectPath(path),
                  QVariant::fromValue(QMap<QString, QVariantMap>{{kPrefix + "Drive", drive}})});
    return path;
}

// At least one interface is required, as the template creates the object from the first name. The
// "Filesystem" key is what gives the object its Unmount method, and "Encrypted" its Lock.
QString UDisksMock::addBlock(const QString& name, const QMap<QString, QVariantMap>& interfaces) {
    const QString path = kRoot + "/block_devices/" + name;
    QMap<QString, QVariantMap> full;
    // "Block" becomes "org.freedesktop.UDisks2.Block"; the property maps pass unchanged.
    for (auto it = interfaces.begin(); it != interfaces.end(); ++it)
        full.insert(kPrefix + it.key(), it.value());
    m_mock->mock(kRoot, "AddUDisksObject", {objectPath(path), QVariant::fromValue(full)});
    return path;
}

// An empty list leaves the block as a successful Unmount does. Busy marks are not consulted here,
// only in Unmount.
void UDisksMock::setMountPoints(const QString& block, const QStringList& paths) {
    m_mock->mock(block, "UpdateProperties",
                 {kPrefix + "Filesystem", QVariantMap{{"MountPoints", mountPoints(paths)}}});
}

// One call makes the template loop, instead of two calls per disk from here: a count of 1000 adds
// 2000 objects, a drive and a block each. The count must not be negative, since it is sent
// unsigned to match the "u" in the method's signature.
void UDisksMock::addMountedDisks(const QString& prefix, const QString& folder, int count) {
    // Thousands of objects take the mock a while.
    m_mock->call(kRoot, "org.freedesktop.DBus.Mock", "AddMountedDisks",
                 {prefix, folder, uint(count)}, 300000);
}

// Takes away just this object: a drive's blocks need their own calls. The template reads the
// interface names before removing it, because InterfacesRemoved must list them.
void UDisksMock::remove(const QString& path) {
    m_mock->mock(kRoot, "RemoveUDisksObject", {objectPath(path)});
}

// While the path is marked, Unmount raises DeviceBusy and leaves the mount points as they are.
// Marks form a set, so one clearing undoes repeated marking.
void UDisksMock::setBusy(const QString& block, bool busy) {
    m_mock->mock(kRoot, "SetBusy", {objectPath(block), busy});
}

int UDisksMock::callCount(const QString& path, const QString& method) {
    return int(m_mock->methodCalls(path, method).size());
}

// A plain QString would travel as type "s", where the template's signatures ask for "o".
QVariant UDisksMock::objectPath(const QString& path) {
    return QVariant::fromValue(QDBusObjectPath(path));
}

// The NUL is part of the data: "/mnt/a" becomes seven bytes. An empty list still carries its type,
// aay.
QVariant UDisksMock::mountPoints(const QStringList& paths) {
    QList<QByteArray> raw;
    for (const QString& path : paths) raw.append(path.toUtf8() + '\0');
    return QVariant::fromValue(raw);
}
