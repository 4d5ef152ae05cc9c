// A machine with 10,000 mounted file systems (a container host, a NAS):
// what the main thread spends on them. The disks' service runs in this
// process, on a bus of the benchmark's own, and answers as the real one
// does; the time is the main thread's from the first call to the last
// announcement. Also the kernel's mount table read with as many lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "drives/DriveMonitor.h"
#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/linux/MountTableVolumes.h"
#include "platform/linux/UDisksVolumes.h"

namespace {

constexpr int kMounts = 10000;
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kPrefix = QStringLiteral("org.freedesktop.UDisks2.");

using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;

// A bus of the benchmark's own, gone with it.
class PrivateBus {
public:
    PrivateBus() {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (m_daemon.waitForReadyRead(10000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
};

Interfaces disk(const QString& name, const QString& mountPath, QString* drivePath) {
    *drivePath = kRoot + "/drives/" + name;
    return {{kPrefix + "Block",
             {{"Device", QByteArray("/dev/" + name.toUtf8() + '\0')},
              {"Drive", QVariant::fromValue(QDBusObjectPath(*drivePath))},
              {"CryptoBackingDevice", QVariant::fromValue(QDBusObjectPath("/"))},
              {"Size", qulonglong(64'000'000'000)},
              {"IdLabel", name},
              {"IdType", "ext4"},
              {"HintSystem", false},
              {"HintIgnore", false}}},
            {kPrefix + "Filesystem",
             {{"MountPoints", QVariant::fromValue(QList<QByteArray>{mountPath.toUtf8() + '\0'})}}}};
}

Interfaces drive(const QString& name) {
    return {{kPrefix + "Drive",
             {{"Vendor", "WD"},
              {"Model", "Red"},
              {"Serial", name},
              {"Size", qulonglong(64'000'000'000)},
              {"ConnectionBus", "usb"},
              {"Removable", true},
              {"RotationRate", 0}}}};
}

// The disks' service: the object manager's list, and the signals of disks
// added later.
class Service : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")
public:
    explicit Service(QDBusConnection bus) : m_bus(std::move(bus)) {
        m_bus.registerObject(kRoot, this, QDBusConnection::ExportAllSlots);
        m_bus.registerService(kService);
    }
    void add(const QString& name, const QString& folder, bool announce) {
        QString drivePath;
        const Interfaces block = disk(name, folder + "/" + name, &drivePath);
        const QString blockPath = kRoot + "/block_devices/" + name;
        m_objects.insert(QDBusObjectPath(drivePath), drive(name));
        m_objects.insert(QDBusObjectPath(blockPath), block);
        if (!announce) return;
        for (const auto& [path, interfaces] :
             {std::pair{drivePath, drive(name)}, std::pair{blockPath, block}}) {
            QDBusMessage added = QDBusMessage::createSignal(
                kRoot, "org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
            added << QVariant::fromValue(QDBusObjectPath(path)) << QVariant::fromValue(interfaces);
            m_bus.send(added);
        }
    }

public slots:
    Objects GetManagedObjects() { return m_objects; }

private:
    QDBusConnection m_bus;
    Objects m_objects;
};

void waitFor(const std::function<bool()>& done) {
    QElapsedTimer deadline;
    deadline.start();
    while (!done() && deadline.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// From start to every disk listed and kept by the drive monitor, then a
// thousand more arriving as signals; the counters tell how many objects
// the mount index read for each.
void BM_UDisksThousandsOfMounts(benchmark::State& state) {
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
    qDBusRegisterMetaType<QList<QByteArray>>();
    PrivateBus bus;
    QTemporaryDir sys;
    QTemporaryDir mounts;
    for (auto _ : state) {
        FakePlatform platform;
        Service service(bus.connect("udisks"));
        for (int i = 0; i < kMounts; ++i)
            service.add(QString("disk%1").arg(i), mounts.path(), false);
        auto owned = std::make_unique<UDisksVolumes>(bus.connect("brimlet"), sys.path());
        UDisksVolumes& volumes = *owned;
        Platform::install<MountedVolumes>(std::move(owned));
        DriveMonitor& monitor = DriveMonitor::shared();

        QElapsedTimer timer;
        timer.start();
        monitor.start();
        waitFor([&] { return monitor.drives().size() == kMounts; });
        const double listed = timer.nsecsElapsed() / 1e9;
        const qint64 indexedAtStart = volumes.objectsIndexed();

        timer.restart();
        for (int i = 0; i < kMounts / 10; ++i)
            service.add(QString("later%1").arg(i), mounts.path(), true);
        waitFor([&] { return monitor.drives().size() == kMounts + kMounts / 10; });
        const double storm = timer.nsecsElapsed() / 1e9;

        state.SetIterationTime(listed);
        state.counters["listed_s"] = listed;
        state.counters["storm_s"] = storm;
        state.counters["indexed_at_start"] = double(indexedAtStart);
        state.counters["indexed_per_added"] =
            double(volumes.objectsIndexed() - indexedAtStart) / (kMounts / 10);
        QDBusConnection::disconnectFromBus("udisks");
        QDBusConnection::disconnectFromBus("brimlet");
    }
}
BENCHMARK(BM_UDisksThousandsOfMounts)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The mount table with 10,000 disks, each with a label.
void BM_MountTableThousandsOfMounts(benchmark::State& state) {
    QTemporaryDir root;
    QDir().mkpath(root.filePath("dev"));
    QDir().mkpath(root.filePath("labels"));
    QFile table(root.filePath("mountinfo"));
    table.open(QIODevice::WriteOnly);
    for (int i = 0; i < kMounts; ++i) {
        const QString device = QString("sd%1").arg(i);
        QFile(root.filePath("dev/" + device)).open(QIODevice::WriteOnly);
        QFile::link(root.filePath("dev/" + device), root.filePath(QString("labels/Dysk%1").arg(i)));
        // The kernel names the device node; the label's link leads to a
        // file of the same name.
        table.write(QString("%1 1 8:%1 / /media/ola/%2 rw,relatime shared:1 - ext4 /dev/%2 rw\n")
                        .arg(i + 100)
                        .arg(device)
                        .toUtf8());
    }
    table.close();
    MountTableVolumes volumes(table.fileName(), root.filePath("sys"), root.filePath("labels"),
                              [](const QString&) {
                                  return std::optional(MountTableVolumes::Space{1000, 500, false});
                              });
    qsizetype listed = 0;
    for (auto _ : state) listed = volumes.list().size();
    state.counters["volumes"] = double(listed);
}
BENCHMARK(BM_MountTableThousandsOfMounts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_drives.moc"
