/*
 * Turns the raw facts about a volume into the record shown to the user, and checks each decision
 * on the way: whether it counts as a drive, its kind, picture style, connection, capacity texts
 * and property rows. Most tests start from the facts of one accepted USB disk, change a few and
 * describe it again, so a different result comes from that change. Tables of cases cover the
 * decisions with many branches. The number texts follow the default `QLocale`, which one test
 * switches and puts back.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QScopeGuard>
#include <functional>

#include "drives/DriveDescription.h"

namespace {

using K = DriveInfo::Kind;
using P = DriveInfo::Style::Plain;
using Style = DriveInfo::Style;

// A USB SSD as the system reports it, each case changing what it tests.
VolumeFacts ssd() {
    VolumeFacts f;
    f.path = "/media/ola/T7";
    f.name = "T7";
    f.protocol = "USB";
    // The stray spaces here and in the model are deliberate: the title expected from them is
    // "Samsung PSSD T7", so both must be trimmed.
    f.vendor = " Samsung ";
    f.model = "PSSD T7 ";
    // Over 520 GB, and no medium type is set, so the unchanged facts describe an `hdd`. Kind cases
    // that need another outcome by size must set this field.
    f.wholeDiskSize = 1'000'204'886'016;
    f.partitionSize = 1'000'000'000'000;
    f.removable = false;
    f.wholeDiskName = "sdb";
    f.deviceName = "sdb1";
    // With 600 GB available this leaves 399 GB used, the figure the row test looks for.
    f.totalCapacity = 999'000'000'000;
    f.availableCapacity = 600'000'000'000;
    f.volumeKind = "exfat";
    f.mediaContent = "GUID_partition_scheme";
    f.isReadOnly = false;
    f.uuid = "1234-ABCD";
    return f;
}

// `change` edits a fresh copy of the base facts, so cases cannot affect one another.
struct AcceptCase {
    const char* name;
    std::function<void(VolumeFacts&)> change;
    bool accepted;
};

class AcceptTest : public ::testing::TestWithParam<AcceptCase> {};

// A rejected volume gives an empty optional, so only the presence of a result is compared.
TEST_P(AcceptTest, OnlyExternalVolumesAreDrives) {
    VolumeFacts f = ssd();
    GetParam().change(f);
    EXPECT_EQ(DriveDescription::describe(f).has_value(), GetParam().accepted);
}

// One disqualifying fact is enough to reject a volume, but an unknown `isBrowsable` is not held
// against it. The virtual protocol must match as a whole: "Virtual Interface 2" is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Volumes, AcceptTest,
    ::testing::Values(
        AcceptCase{"external", [](VolumeFacts&) {}, true},
        AcceptCase{"network", [](VolumeFacts& f) { f.isLocal = false; }, false},
        AcceptCase{"system", [](VolumeFacts& f) { f.isInternal = true; }, false},
        AcceptCase{"hidden", [](VolumeFacts& f) { f.isBrowsable = false; }, false},
        AcceptCase{"browsable_unknown", [](VolumeFacts& f) { f.isBrowsable.reset(); }, true},
        AcceptCase{"disk_image", [](VolumeFacts& f) { f.protocol = "Virtual Interface"; }, false},
        AcceptCase{"virtual_in_longer_name",
                   [](VolumeFacts& f) { f.protocol = "Virtual Interface 2"; }, true},
        AcceptCase{"disk_image_model", [](VolumeFacts& f) { f.model = "Apple Disk Image"; }, false},
        AcceptCase{"internal_device", [](VolumeFacts& f) { f.deviceInternal = true; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriveDescription, RecordFromFacts) {
    const auto described = DriveDescription::describe(ssd());
    ASSERT_TRUE(described);
    const DriveInfo& d = described->drive;
    // The key is the whole disk's name, not the partition's "sdb1".
    EXPECT_EQ(described->diskKey, "sdb");
    EXPECT_EQ(d.volume, "T7");
    EXPECT_EQ(d.title, "Samsung PSSD T7");
    EXPECT_EQ(d.kind, K::hdd);  // no medium type and over 520 GB
    EXPECT_EQ(d.nominal, "1 TB");
    EXPECT_EQ(d.connection, "USB");
    EXPECT_EQ(d.total, 1'000'204'886'016);
    EXPECT_EQ(d.free, 600'000'000'000);
    EXPECT_EQ(d.path, "/media/ola/T7");
    EXPECT_FALSE(d.ejected);
}

// Each value has its own fallback: the key goes from disk name to path, the size from whole disk
// to partition and then to 0. A size of 0 still gives a text, "0 GB".
TEST(DriveDescription, DiskKeyFallsBackToPathAndSizeToPartition) {
    VolumeFacts f = ssd();
    f.wholeDiskName.reset();
    f.wholeDiskSize.reset();
    const auto described = DriveDescription::describe(f);
    EXPECT_EQ(described->diskKey, "/media/ola/T7");
    EXPECT_EQ(described->drive.total, 1'000'000'000'000);
    f.partitionSize.reset();
    EXPECT_EQ(DriveDescription::describe(f)->drive.total, 0);
    EXPECT_EQ(DriveDescription::describe(f)->drive.nominal, "0 GB");
}

// A vendor of blanks counts as empty once trimmed. The volume name steps in only when vendor and
// model are both empty; a vendor alone is title enough.
TEST(DriveDescription, TitleWithoutVendorAndModelIsTheVolumeName) {
    VolumeFacts f = ssd();
    f.vendor = "  ";
    f.model = "";
    const DriveInfo d = DriveDescription::describe(f)->drive;
    EXPECT_EQ(d.title, "T7");
    // Reads the row by position, so a row added before it would break this check.
    EXPECT_EQ(d.properties[1], (DriveInfo::Property{"Urządzenie", "T7"}));
    f.vendor = "Kingston";
    EXPECT_EQ(DriveDescription::describe(f)->drive.title, "Kingston");
}

struct KindCase {
    const char* name;
    std::function<void(VolumeFacts&)> change;
    K kind;
};

class KindTest : public ::testing::TestWithParam<KindCase> {};

// `describe` must accept the changed facts, since its result is dereferenced unchecked. A kind
// case may therefore not make the volume internal, hidden or virtual.
TEST_P(KindTest, Kind) {
    VolumeFacts f = ssd();
    GetParam().change(f);
    EXPECT_EQ(DriveDescription::describe(f)->drive.kind, GetParam().kind);
}

// Signs of an SD card, in the protocol or in the model whatever its letter case, win over the
// removable flag. A known medium type overrides size: the base disk becomes an `ssd` despite its 1
// TB, and a rotational one stays an `hdd` at 100 GB. Otherwise size decides: exactly 520 GB is
// still a `pendrive`, one byte more is an `hdd`. An unrecognised medium such as "Hybrid" is
// treated like an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Devices, KindTest,
    ::testing::Values(
        KindCase{"sd_protocol", [](VolumeFacts& f) { f.protocol = "Secure Digital"; }, K::sdCard},
        KindCase{"sd_model_any_case", [](VolumeFacts& f) { f.model = "Generic sd card"; },
                 K::sdCard},
        KindCase{"card_reader", [](VolumeFacts& f) { f.model = "USB3.0 CARD READER"; }, K::sdCard},
        KindCase{"sd_beats_removable",
                 [](VolumeFacts& f) {
                     f.protocol = "Secure Digital";
                     f.removable = true;
                 },
                 K::sdCard},
        KindCase{"removable", [](VolumeFacts& f) { f.removable = true; }, K::pendrive},
        KindCase{"solid_state", [](VolumeFacts& f) { f.mediumType = "Solid State"; }, K::ssd},
        KindCase{"rotational",
                 [](VolumeFacts& f) {
                     f.mediumType = "Rotational";
                     f.wholeDiskSize = 100'000'000'000;
                 },
                 K::hdd},
        KindCase{"exactly_520_GB", [](VolumeFacts& f) { f.wholeDiskSize = 520'000'000'000; },
                 K::pendrive},
        KindCase{"one_byte_more", [](VolumeFacts& f) { f.wholeDiskSize = 520'000'000'001; },
                 K::hdd},
        KindCase{"other_medium",
                 [](VolumeFacts& f) {
                     f.mediumType = "Hybrid";
                     f.wholeDiskSize = 64'000'000'000;
                 },
                 K::pendrive}),
    [](const auto& info) { return std::string(info.param.name); });

// `linkSpeed` is in bits per second. An empty `connection` means that none is to be shown.
struct ConnectionCase {
    const char* name;
    QString protocol;
    std::optional<qint64> linkSpeed;
    std::optional<QString> connection;
};

class ConnectionTest : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(ConnectionTest, Connection) {
    VolumeFacts f = ssd();
    f.protocol = GetParam().protocol;
    f.linkSpeed = GetParam().linkSpeed;
    EXPECT_EQ(DriveDescription::describe(f)->drive.connection, GetParam().connection);
}

// A known speed is added to the protocol, so 480,000,000 reads "USB 480 Mb/s". A speed of 0 counts
// as unknown and leaves plain "USB". PCI-Express is shown as Thunderbolt, while Secure Digital and
// an empty protocol give no connection. "2.5" needs a default locale with a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Links, ConnectionTest,
    ::testing::Values(ConnectionCase{"usb_5G", "USB", 5'000'000'000, "USB 5 Gb/s"},
                      ConnectionCase{"usb_480M", "USB", 480'000'000, "USB 480 Mb/s"},
                      ConnectionCase{"usb_2_5G", "USB", 2'500'000'000, "USB 2.5 Gb/s"},
                      ConnectionCase{"speed_zero_falls_through", "USB", 0, "USB"},
                      ConnectionCase{"thunderbolt", "Thunderbolt", std::nullopt, "Thunderbolt"},
                      ConnectionCase{"pci_inside", "PCI-Express", std::nullopt, "Thunderbolt"},
                      ConnectionCase{"sata", "SATA", std::nullopt, "SATA"},
                      ConnectionCase{"secure_digital", "Secure Digital", std::nullopt,
                                     std::nullopt},
                      ConnectionCase{"none", "", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct StyleCase {
    const char* name;
    K kind;
    const char* vendor;
    const char* model;
    Style style;
};

class StyleTest : public ::testing::TestWithParam<StyleCase> {};

// Calls `styleFor` directly, without volume facts, so vendor and model arrive just as written in
// the table.
TEST_P(StyleTest, Style) {
    const auto& c = GetParam();
    EXPECT_TRUE(DriveInfo::styleFor(c.kind, c.vendor, c.model) == c.style);
}

using B = DriveInfo::Brand;
// The kind is settled first: an SD card keeps its own style whatever its brand, and the same brand
// can look different as a stick and as an SSD. Within a kind the order of the word tests matters,
// as a name holding both SanDisk and Samsung takes the SanDisk style. Words in the model count
// too: "DataTraveler" is enough for Kingston with no vendor, and "WD" is found in the middle of
// "for WD box". A T9 gets the shielded look without the word "Shield".
INSTANTIATE_TEST_SUITE_P(
    Words, StyleTest,
    ::testing::Values(
        StyleCase{"sd_always", K::sdCard, "SanDisk", "Extreme", {P::sdCard}},
        StyleCase{"stick_sandisk", K::pendrive, "SanDisk", "Cruzer", {Style::Pendrive{B::sandisk}}},
        StyleCase{"stick_datatraveler",
                  K::pendrive,
                  "",
                  "DataTraveler 3.0",
                  {Style::Pendrive{B::kingston}}},
        StyleCase{
            "stick_samsung", K::pendrive, "Samsung", "Bar Plus", {Style::Pendrive{B::samsung}}},
        StyleCase{
            "stick_generic", K::pendrive, "Intenso", "Speed Line", {Style::Pendrive{B::generic}}},
        StyleCase{"ssd_sandisk_before_samsung", K::ssd, "SanDisk", "Samsung", {P::sandiskExtreme}},
        StyleCase{"ssd_t9", K::ssd, "Samsung", "PSSD T9", {Style::SamsungT{true}}},
        StyleCase{"ssd_shield", K::ssd, "Samsung", "T7 Shield", {Style::SamsungT{true}}},
        StyleCase{"ssd_t7", K::ssd, "Samsung", "PSSD T7", {Style::SamsungT{false}}},
        StyleCase{"ssd_crucial", K::ssd, "Crucial", "X9", {P::crucialX}},
        StyleCase{"ssd_lacie", K::ssd, "LaCie", "Rugged SSD", {P::lacieRugged}},
        StyleCase{"ssd_wd_prefix", K::ssd, "WDC", "SN770", {P::wdPassport}},
        StyleCase{"ssd_western_digital", K::ssd, "Western Digital", "Elements", {P::wdPassport}},
        StyleCase{"ssd_generic", K::ssd, "Intenso", "Portable", {P::genericSSD}},
        StyleCase{"hdd_wd_space", K::hdd, "WD", "Elements", {P::wdPassport}},
        StyleCase{"hdd_wd_inside", K::hdd, "Toshiba", "for WD box", {P::wdPassport}},
        StyleCase{"hdd_passport", K::hdd, "", "My Passport", {P::wdPassport}},
        StyleCase{"hdd_lacie", K::hdd, "LaCie", "Rugged Mini", {P::lacieRugged}},
        StyleCase{"hdd_generic", K::hdd, "Seagate", "Expansion", {P::hdd}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sizes are decimal, with 1 GB as 10^9 bytes, and are brought to the figure a maker would print:
// 31.9 GB becomes 32 and 239 GB becomes 240. It is not plain rounding, since 9.2 GB becomes 10. A
// size such as 300 GB stays as it is, 1.5 TB keeps its fraction, and 24.24 TB loses it. Anything
// tiny but not zero shows as 1 GB, so that only an unknown size reads "0 GB".
TEST(DriveDescription, NominalCapacity) {
    const QList<std::pair<qint64, QString>> cases = {{1'000'204'886'016, "1 TB"},
                                                     {500'107'862'016, "500 GB"},
                                                     {239'000'000'000, "240 GB"},
                                                     {300'000'000'000, "300 GB"},
                                                     {1'500'000'000'000, "1.5 TB"},
                                                     {500'000'000, "1 GB"},
                                                     {0, "0 GB"},
                                                     {31'914'983'424, "32 GB"},
                                                     {7'500'000'000, "8 GB"},
                                                     {9'200'000'000, "10 GB"},
                                                     {61'000'000, "1 GB"},
                                                     {15'700'000'000, "16 GB"},
                                                     {24'240'000'000'000, "24 TB"},
                                                     {25'000'000'000'000, "25 TB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DriveDescription::nominalCapacityText(bytes), text) << bytes;
}

// The interface speaks Polish: a drive's figures have a decimal comma.
TEST(DriveDescription, FiguresInTheInterfacesLanguage) {
    // A default-constructed `QLocale` is a copy of the current default, so it has to be taken
    // before the switch.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The default locale is shared by the whole process. The guard puts it back however the test
    // ends, or later tests expecting "2.5" would see "2,5".
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    EXPECT_EQ(DriveDescription::nominalCapacityText(1'500'000'000'000), "1,5 TB");
    EXPECT_EQ(DriveDescription::linkSpeedText(2'500'000'000), "2,5 Gb/s");
    DriveInfo drive;
    drive.free = 71'900'000'000;
    EXPECT_EQ(drive.freeText(), "wolne 71,9 GB");
}

// Below a gigabit the fraction is cut off, not rounded: 1,500,000 bits per second reads "1 Mb/s",
// where rounding would give 2.
TEST(DriveDescription, LinkSpeed) {
    EXPECT_EQ(DriveDescription::linkSpeedText(10'000'000'000), "10 Gb/s");
    EXPECT_EQ(DriveDescription::linkSpeedText(12'000'000), "12 Mb/s");
    EXPECT_EQ(DriveDescription::linkSpeedText(1'500'000), "1 Mb/s");
}

// An unknown scheme is passed through unchanged, so the row shows the raw name and not nothing.
TEST(DriveDescription, PartitionScheme) {
    EXPECT_EQ(DriveDescription::partitionSchemeName("GUID_partition_scheme"), "GUID (GPT)");
    EXPECT_EQ(DriveDescription::partitionSchemeName("FDisk_partition_scheme"),
              "Master Boot Record (MBR)");
    EXPECT_EQ(DriveDescription::partitionSchemeName("Apple_partition_scheme"),
              "Apple Partition Map");
    EXPECT_EQ(DriveDescription::partitionSchemeName("atari"), "atari");
}

// Keeps order and duplicates, so comparing the result checks the sequence of rows as well as their
// presence.
QStringList titles(const QList<DriveInfo::Property>& rows) {
    QStringList list;
    for (const auto& row : rows) list.append(row.title);
    return list;
}

// Fills in the optional facts that the base disk lacks, so that all 18 rows appear. Other tests
// read rows 1 and 3 by index and depend on this order.
TEST(DriveDescription, PropertyRowsInOrder) {
    VolumeFacts f = ssd();
    f.linkSpeed = 10'000'000'000;
    f.revision = "SVT01B6Q";
    f.serial = "S5SXNG0R123";
    f.creationDate = QDateTime(QDate(2026, 3, 1), QTime(10, 5));
    const auto rows = DriveDescription::describe(f)->drive.properties;
    EXPECT_EQ(titles(rows),
              (QStringList{"Wolumin", "Urządzenie", "Rodzaj", "Format", "Pojemność dysku",
                           "Pojemność woluminu", "Zajęte", "Wolne", "Złącze", "Identyfikator",
                           "Tablica partycji", "Tylko do odczytu", "Wymienny nośnik",
                           "Oprogramowanie dysku", "Numer seryjny", "Utworzony", "Ścieżka",
                           "UUID woluminu"}));
    // A missing title gives an empty string, so the comparison fails with a readable message and
    // nothing is dereferenced.
    auto value = [&rows](const char* title) {
        for (const auto& row : rows)
            if (row.title == QString::fromUtf8(title)) return row.value;
        return QString();
    };
    // No format description is set, so the row falls back to the volume kind in capitals.
    EXPECT_EQ(value("Format"), "EXFAT");
    EXPECT_EQ(value("Złącze"), "USB 10 Gb/s");
    EXPECT_EQ(value("Identyfikator"), "/dev/sdb1");
    EXPECT_EQ(value("Tablica partycji"), "GUID (GPT)");
    EXPECT_EQ(value("Tylko do odczytu"), "Nie");
    EXPECT_EQ(value("Wymienny nośnik"), "Nie");
    // 999 GB total less 600 GB available. Only the start is compared, which leaves the rest of the
    // text free.
    EXPECT_TRUE(value("Zajęte").startsWith("399")) << value("Zajęte").toStdString();
    // The text closes with the size in bytes, in brackets.
    EXPECT_TRUE(value("Pojemność dysku").endsWith(" B)"));
    EXPECT_TRUE(value("Utworzony").contains("2026"));
}

// An unknown fact removes its row and does not leave it blank. Used space needs both capacities,
// so losing the available one removes "Zajęte" along with "Wolne". An empty UUID counts as
// unknown, while `removable`, known to be false, keeps its row.
TEST(DriveDescription, RowsLeftOutWhenUnknown) {
    VolumeFacts f = ssd();
    f.formatDescription = "ExFAT";
    f.availableCapacity.reset();
    f.isReadOnly.reset();
    f.mediaContent.reset();
    f.uuid = "";
    auto rows = titles(DriveDescription::describe(f)->drive.properties);
    EXPECT_TRUE(rows.contains("Pojemność woluminu"));
    for (const char* gone : {"Zajęte", "Wolne", "Tylko do odczytu", "Tablica partycji",
                             "UUID woluminu", "Numer seryjny", "Utworzony"})
        EXPECT_FALSE(rows.contains(QString::fromUtf8(gone))) << gone;
    EXPECT_TRUE(rows.contains("Wymienny nośnik"));
    // A format description, when there is one, is shown as it stands and wins over the volume
    // kind.
    EXPECT_EQ(DriveDescription::describe(f)->drive.properties[3].value, "ExFAT");
    // The volume's capacity row goes with its fact; the disk's row comes from another fact and
    // stays.
    f.totalCapacity.reset();
    rows = titles(DriveDescription::describe(f)->drive.properties);
    EXPECT_FALSE(rows.contains("Pojemność woluminu"));
    EXPECT_TRUE(rows.contains("Pojemność dysku"));
}

// With 5 bytes more available than the volume holds, plain subtraction would give -5; the row must
// start with 0.
TEST(DriveDescription, UsedSpaceNeverNegative) {
    VolumeFacts f = ssd();
    f.availableCapacity = *f.totalCapacity + 5;
    const auto rows = DriveDescription::describe(f)->drive.properties;
    const auto used = std::find_if(rows.begin(), rows.end(),
                                   [](const auto& row) { return row.title == "Zajęte"; });
    // An assertion, not an expectation, because the next line dereferences the iterator and must
    // not run on `end()`.
    ASSERT_NE(used, rows.end());
    EXPECT_TRUE(used->value.startsWith("0")) << used->value.toStdString();
}

}  // namespace
