/*
 * Filters the facts of a mounted volume and turns those of an external drive into a `DriveInfo`.
 * `describe` rejects first, then settles the kind, because the style depends on it, and calls
 * `propertiesOf` last, since the rows reuse fields already filled in. The other functions classify
 * or format a value and keep no state, but some figures and the creation date follow the default
 * `QLocale`.
 */
#include "drives/DriveDescription.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/IcuCalendar.h"

namespace {

// Above this a device that does not say what it is counts as a hard disk.
constexpr qint64 kLargestStick = 520'000'000'000;

// Marketing sizes in GB, smallest first.
constexpr std::array<double, 32> kMarketingSizes = {
    1,    2,    4,     8,     16,    32,    64,    120,   128,   240,  250,
    256,  480,  500,   512,   960,   1000,  1920,  2000,  3000,  4000, 5000,
    6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000};

bool containsFolded(const QString& text, const char* fragment) {
    return text.contains(QLatin1String(fragment), Qt::CaseInsensitive);
}

// A missing or empty value adds no row, so callers can pass optional facts unchecked. Titles are
// decoded as UTF-8 because they hold Polish letters.
void appendDriveProperty(const char* title, const std::optional<QString>& value,
                         QList<DriveInfo::Property>& rows) {
    if (!value || value->isEmpty()) return;
    rows.append({QString::fromUtf8(title), *value});
}

QString yesNo(bool value) {
    return value ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

}  // namespace

std::optional<DriveDescription::Described> DriveDescription::describe(const VolumeFacts& facts) {
    if (!facts.isLocal) return std::nullopt;
    // Unknown flags do not reject a volume: a missing internal flag counts as external, a missing
    // browsable flag as visible.
    if (facts.isInternal.value_or(false)) return std::nullopt;
    if (!facts.isBrowsable.value_or(true)) return std::nullopt;
    const QString vendor = facts.vendor.trimmed();
    const QString model = facts.model.trimmed();
    if (facts.protocol == QLatin1String("Virtual Interface")) return std::nullopt;
    if (model.contains(QLatin1String("Disk Image"))) return std::nullopt;
    if (facts.deviceInternal.value_or(false)) return std::nullopt;

    // The whole disk's size wins over the partition's, so a small partition on a 1 TB disk still
    // gives "1 TB". With neither known the size is 0, which reads "0 GB".
    const qint64 size = facts.wholeDiskSize.value_or(facts.partitionSize.value_or(0));
    DriveInfo drive;
    drive.volume = facts.name;
    QStringList titleWords;
    // Empty words are skipped to avoid a stray space. When both are empty the title becomes the
    // volume name, and `DriveCardModel::detailText` then leaves the volume out.
    for (const QString& word : {vendor, model})
        if (!word.isEmpty()) titleWords.append(word);
    drive.title = titleWords.isEmpty() ? facts.name : titleWords.join(' ');
    drive.kind = kindOf(facts, size);
    drive.style = DriveInfo::styleFor(drive.kind, vendor, model);
    drive.nominal = nominalCapacityText(size);
    drive.connection = connectionOf(facts);
    drive.total = size;
    drive.free = facts.availableCapacity;
    drive.volumeTotal = facts.totalCapacity;
    drive.path = facts.path;
    drive.properties = propertiesOf(facts, drive);
    // Without a whole disk name the path is the key, so the volumes of such a disk do not share
    // one and `DriveMonitor` announces them separately.
    return Described{drive, facts.wholeDiskName.value_or(facts.path)};
}

// The order of the tests decides. Cards come first, or one flagged removable would end up a
// pendrive; the removable flag in turn outranks the medium type. Size is only the last resort: an
// undescribed 500 GB device counts as a pendrive, a 1 TB one as a hard disk.
DriveInfo::Kind DriveDescription::kindOf(const VolumeFacts& facts, qint64 size) {
    using K = DriveInfo::Kind;
    const QString model = facts.model.trimmed();
    if (containsFolded(facts.protocol, "Secure Digital") || containsFolded(model, "SD Card") ||
        containsFolded(model, "Card Reader"))
        return K::sdCard;
    if (facts.removable.value_or(false)) return K::pendrive;
    if (facts.mediumType == QLatin1String("Solid State")) return K::ssd;
    if (facts.mediumType == QLatin1String("Rotational")) return K::hdd;
    return size > kLargestStick ? K::hdd : K::pendrive;
}

std::optional<QString> DriveDescription::connectionOf(const VolumeFacts& facts) {
    // A known positive link speed is taken to mean USB and hides the protocol's name; zero counts
    // as unknown.
    if (facts.linkSpeed && *facts.linkSpeed > 0) return "USB " + linkSpeedText(*facts.linkSpeed);
    // `describe` has already dropped devices known to be internal, so PCI here is read as an
    // external Thunderbolt link.
    if (facts.protocol.contains(QLatin1String("Thunderbolt")) ||
        facts.protocol.contains(QLatin1String("PCI")))
        return QStringLiteral("Thunderbolt");
    // "Secure Digital" gives no connection, as `kindOf` already makes such a drive an SD card.
    if (!facts.protocol.isEmpty() && facts.protocol != QLatin1String("Secure Digital"))
        return facts.protocol;
    return std::nullopt;
}

QList<DriveInfo::Property> DriveDescription::propertiesOf(const VolumeFacts& facts,
                                                          const DriveInfo& drive) {
    QList<DriveInfo::Property> rows;
    appendDriveProperty("Wolumin", drive.volume, rows);
    appendDriveProperty("Urządzenie", drive.title, rows);
    appendDriveProperty("Rodzaj", DriveInfo::kindText(drive.kind), rows);
    std::optional<QString> format = facts.formatDescription;
    // Falls back to the file system's short name in capitals, "exfat" becoming "EXFAT".
    if (!format && facts.volumeKind) format = facts.volumeKind->toUpper();
    appendDriveProperty("Format", format, rows);
    appendDriveProperty("Pojemność dysku", byteCountText(drive.total), rows);
    if (facts.totalCapacity) {
        appendDriveProperty("Pojemność woluminu", byteCountText(*facts.totalCapacity), rows);
        if (facts.availableCapacity) {
            // Clamped, since more free space than total would give a negative figure.
            const qint64 used =
                std::max<qint64>(0, *facts.totalCapacity - *facts.availableCapacity);
            appendDriveProperty("Zajęte", byteCountText(used), rows);
            appendDriveProperty("Wolne", byteCountText(*facts.availableCapacity), rows);
        }
    }
    appendDriveProperty("Złącze", drive.connection, rows);
    if (facts.deviceName) appendDriveProperty("Identyfikator", "/dev/" + *facts.deviceName, rows);
    if (facts.mediaContent)
        appendDriveProperty("Tablica partycji", partitionSchemeName(*facts.mediaContent), rows);
    // An unknown read-only state leaves its row out, whereas an unknown removable flag below is
    // shown as "Nie".
    if (facts.isReadOnly) appendDriveProperty("Tylko do odczytu", yesNo(*facts.isReadOnly), rows);
    appendDriveProperty("Wymienny nośnik", yesNo(facts.removable.value_or(false)), rows);
    appendDriveProperty("Oprogramowanie dysku", facts.revision, rows);
    appendDriveProperty("Numer seryjny", facts.serial, rows);
    if (facts.creationDate)
        appendDriveProperty("Utworzony",
                            IcuCalendar::format(*facts.creationDate, "yMMMdjmm", QLocale()), rows);
    appendDriveProperty("Ścieżka", drive.path, rows);
    appendDriveProperty("UUID woluminu", facts.uuid, rows);
    return rows;
}

// Takes the first marketing size for which the real one lies between 88% and 101%. The ranges
// overlap, so the ascending order matters: 239 GB fits 240, 250 and 256, and 240 wins. A size that
// fits none, such as 1500 GB, keeps its own value and reads "1.5 TB" in an English locale.
QString DriveDescription::nominalCapacityText(qint64 bytes) {
    double gb = std::max<qint64>(0, bytes) / 1e9;
    for (double size : kMarketingSizes) {
        if (0.88 * size <= gb && gb <= 1.01 * size) {
            gb = size;
            break;
        }
    }
    if (gb >= 1000) {
        const double tb = gb / 1000;
        // Whole terabytes drop the decimal; 1920 GB is rounded to one place, 1.9.
        if (tb == std::floor(tb)) return QString::number(qint64(tb)) + " TB";
        // In the form of the interface's language, as every figure it shows.
        return QLocale().toString(tb, 'f', 1) + " TB";
    }
    if (gb >= 10) return QString::number(qint64(std::round(gb))) + " GB";
    // Small unmatched sizes round up, so 5.2 GB reads "6 GB" and half a gigabyte "1 GB".
    return QString::asprintf("%.0f GB", std::ceil(gb));
}

QString DriveDescription::byteCountText(qint64 bytes) {
    const QLocale locale;
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat) + " (" +
           locale.toString(bytes) + " B)";
}

QString DriveDescription::linkSpeedText(qint64 bitsPerSecond) {
    const double gigabits = bitsPerSecond / 1e9;
    // Integer division drops any fraction of a megabit: 480,000,000 gives "480 Mb/s".
    if (gigabits < 1) return QString::number(bitsPerSecond / 1'000'000) + " Mb/s";
    if (gigabits == std::floor(gigabits)) return QString::number(qint64(gigabits)) + " Gb/s";
    return QLocale().toString(gigabits, 'f', 1) + " Gb/s";
}

QString DriveDescription::partitionSchemeName(const QString& mediaContent) {
    if (mediaContent.contains(QLatin1String("GUID"))) return QStringLiteral("GUID (GPT)");
    if (mediaContent.contains(QLatin1String("FDisk")))
        return QStringLiteral("Master Boot Record (MBR)");
    if (mediaContent.contains(QLatin1String("Apple_partition")))
        return QStringLiteral("Apple Partition Map");
    // An unrecognised scheme is shown as it came rather than hidden.
    return mediaContent;
}
