/*
 * Checks the two steps that lead from a machine's settings to a place on the map: systemZone finds
 * the zone's name, and coordinateOf looks that name up in the zone database's tables. Both take a
 * root or database folder as an argument, so the fixture gives them a small tree in a temporary
 * directory instead of the machine's own files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/TimeZonePlace.h"

namespace {

// The ASSERT ends this helper alone, not its caller. It also needs a void function, which is why
// the fixture's constructor can use it only through this call.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A machine's zone files: /etc and a zone database with its tables.
class TimeZonePlaceTest : public testing::Test {
protected:
    TimeZonePlaceTest() {
        // Coordinates are degrees and minutes, with seconds in the longer form: +5215 is 52 +
        // 15/60 = 52.25, and +404251 is 40 degrees, 42 minutes, 51 seconds. The last row is
        // malformed and must give no place.
        writeFile(zoneinfo() + "/zone1970.tab",
                  "# tzdb timezone descriptions\n"
                  "#codes\tcoordinates\tTZ\tcomments\n"
                  "PL\t+5215+02100\tEurope/Warsaw\n"
                  "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
                  "XX\t+99xx+00000\tBroken/Coordinates\n");
        writeFile(zoneinfo() + "/zone.tab", "CH\t+4723+00832\tEurope/Zurich\n");
        writeFile(zoneinfo() + "/Europe/Warsaw", "TZif");
        // Poland stands in neither table, so its place can be found only by following this link to
        // Europe/Warsaw.
        QFile::link(zoneinfo() + "/Europe/Warsaw", zoneinfo() + "/Poland");
        QDir().mkpath(root.path() + "/etc");
    }
    QString zoneinfo() const { return root.path() + "/usr/share/zoneinfo"; }

    QTemporaryDir root;
};

TEST_F(TimeZonePlaceTest, TheSystemsZoneComesFromTzThenTheLinkThenTheFile) {
    struct Case {
        const char* name;
        QString tz;
        QString link;     // /etc/localtime's target, "" for none
        QByteArray file;  // /etc/timezone, "" for none
        QString zone;
    };
    const QString db = "/usr/share/zoneinfo/";
    const QList<Case> cases = {
        {"TZ by name", "Europe/Warsaw", db + "Asia/Tokyo", "Etc/UTC\n", "Europe/Warsaw"},
        {"TZ with a colon", ":America/New_York", "", "", "America/New_York"},
        {"TZ as a path", db + "posix/Europe/Warsaw", "", "", "Europe/Warsaw"},
        {"TZ as a rule, not the link", "CET-1CEST", db + "Europe/Warsaw", "", "CET-1CEST"},
        {"the link", "", db + "Europe/Warsaw", "Asia/Tokyo\n", "Europe/Warsaw"},
        {"the link into the database's variants", "", db + "right/Asia/Tokyo", "", "Asia/Tokyo"},
        {"the file", "", "", "Europe/Zurich\n", "Europe/Zurich"},
        {"a file that climbs out", "", "", "../../etc/passwd\n", ""},
        {"a file of one long line", "", "", QByteArray(10000, 'a'), ""},
        {"nothing", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go before each case, since one left by the case before would answer for a
        // source meant to be absent.
        QFile::remove(root.path() + "/etc/localtime");
        QFile::remove(root.path() + "/etc/timezone");
        // The target is an absolute path outside the temporary root, so the zone has to come from
        // the link's text, not from a file in this tree.
        if (!c.link.isEmpty()) QFile::link(c.link, root.path() + "/etc/localtime");
        if (!c.file.isEmpty()) writeFile(root.path() + "/etc/timezone", c.file);
        EXPECT_EQ(TimeZonePlace::systemZone(c.tz, root.path()), c.zone);
    }
}

TEST_F(TimeZonePlaceTest, AZonesPlaceIsWhereItsTableSays) {
    struct Case {
        const char* zone;
        std::optional<GeoCoordinate> at;
    };
    const QList<Case> cases = {
        {"Europe/Warsaw", GeoCoordinate{52.25, 21.0}},
        {"America/New_York",
         GeoCoordinate{40 + 42 / 60.0 + 51 / 3600.0, -(74 + 0 / 60.0 + 23 / 3600.0)}},
        {"Europe/Zurich", GeoCoordinate{47 + 23 / 60.0, 8 + 32 / 60.0}},  // the older table
        {"Poland", GeoCoordinate{52.25, 21.0}},                           // a link of the database
        {"Etc/UTC", std::nullopt},
        {"Broken/Coordinates", std::nullopt},
        {"../zone1970.tab", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto at = TimeZonePlace::coordinateOf(c.zone, zoneinfo());
        ASSERT_EQ(at.has_value(), c.at.has_value());
        // Both are empty here, as the check above made sure, so there is nothing to compare.
        if (!at) continue;
        EXPECT_NEAR(at->latitude, c.at->latitude, 1e-9);
        EXPECT_NEAR(at->longitude, c.at->longitude, 1e-9);
    }
}

}  // namespace
