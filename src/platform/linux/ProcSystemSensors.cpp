/*
 * Turns the kernel's text files under the proc and sys roots into processor ticks, a memory
 * fraction and temperatures. Every call reads the files afresh and keeps nothing between calls, so
 * a load figure needs two cpuTicks results compared by the caller. Temperature sensors are found
 * first by temperatureSensors, whose ids are file paths that temperature later reads and scales by
 * their ending.
 */
#include "platform/linux/ProcSystemSensors.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// A file that cannot be opened gives an empty array, which the callers' parsing then treats as a
// missing value.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Processor dies are reported by these hwmon drivers.
const QStringList kProcessorDrivers = {"k10temp", "coretemp", "zenpower"};

}  // namespace

std::unique_ptr<SystemSensors> SystemSensors::createDefault() {
    return std::make_unique<ProcSystemSensors>();
}

ProcSystemSensors::ProcSystemSensors(QString procRoot, QString sysRoot)
    : m_proc(std::move(procRoot)), m_sys(std::move(sysRoot)) {}

std::optional<CpuTicks> ProcSystemSensors::cpuTicks() const {
    // "cpu  user nice system idle iowait irq softirq steal …"
    const QByteArray stat = readFile(m_proc + "/stat");
    const QByteArray line = stat.left(stat.indexOf('\n'));
    // The summary line has two spaces after "cpu"; simplified folds them, so the numbers start at
    // fields[1].
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 5 || fields[0] != "cpu") return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = fields[i + 1].toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    const double user = values[0], nice = values[1], system = values[2], idle = values[3];
    const double busy = user + system + nice;
    // Ticks are totals since boot, busy first and then busy plus idle: "cpu 100 5 45 850" gives
    // 150 and 1000. Later columns such as iowait count in neither.
    return CpuTicks{busy, busy + idle};
}

std::optional<double> ProcSystemSensors::memoryFraction() const {
    std::optional<double> total, available;
    for (const QByteArray& line : readFile(m_proc + "/meminfo").split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) continue;
        bool ok = false;
        const double kilobytes = fields[1].toDouble(&ok);
        if (!ok) continue;
        if (fields[0] == "MemTotal:") total = kilobytes;
        if (fields[0] == "MemAvailable:") available = kilobytes;
    }
    if (!total || !available || *total <= 0) return std::nullopt;
    // Available memory includes cache the kernel can reclaim, so cache does not count as used:
    // 16000 total with 4000 available gives 0.75.
    return std::min(1.0, (*total - *available) / *total);
}

QList<TemperatureSensor> ProcSystemSensors::temperatureSensors() const {
    QList<TemperatureSensor> sensors;
    const QDir hwmon(m_sys + "/class/hwmon");
    // Sorting by name keeps the order of the sensors the same from call to call while the folders
    // stay the same.
    for (const QString& entry : hwmon.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir device(hwmon.filePath(entry));
        const QString driver = QString::fromUtf8(readFile(device.filePath("name"))).trimmed();
        std::optional<TemperatureSensor::Kind> kind;
        if (kProcessorDrivers.contains(driver))
            kind = TemperatureSensor::Kind::processorDie;
        else if (driver.contains("bat", Qt::CaseInsensitive))
            kind = TemperatureSensor::Kind::battery;
        // Other drivers, such as those of disks or network cards, are left out.
        if (!kind) continue;
        for (const QString& input : device.entryList({"temp*_input"}, QDir::Files, QDir::Name))
            sensors.append({*kind, device.filePath(input)});
    }
    // Batteries report tenths of a degree in their power-supply folder.
    const QDir supplies(m_sys + "/class/power_supply");
    for (const QString& entry : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = supplies.filePath(entry);
        // Supplies of another type, and batteries that report no temperature, are skipped.
        if (readFile(folder + "/type").trimmed() == "Battery" && QFile::exists(folder + "/temp"))
            sensors.append({TemperatureSensor::Kind::battery, folder + "/temp"});
    }
    return sensors;
}

// The unit follows from the file name: 45000 in temp1_input is 45.0 degrees, 312 in a battery's
// temp is 31.2. A sensor that has vanished reads as empty, fails to parse and gives no value.
std::optional<double> ProcSystemSensors::temperature(const TemperatureSensor& sensor) const {
    bool ok = false;
    const double raw = readFile(sensor.id).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    // hwmon gives millidegrees, power supplies tenths of a degree.
    return sensor.id.endsWith("_input") ? raw / 1000.0 : raw / 10.0;
}
