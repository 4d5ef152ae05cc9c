#pragma once

#include <QString>
#include <optional>

#include "platform/LocationManager.h"

// The coarse place of the system's time zone: where tzdata's zone table puts
// the zone (its main city), a stand-in for a fix where no location service
// answers. Reads small local files; call it off the main thread.
namespace TimeZonePlace {

// The zone the system runs in, as an IANA name: `tz` (the TZ variable: a
// name, ":name" or a path into the zone database), else the zone that
// `<root>/etc/localtime` links to, else the first line of
// `<root>/etc/timezone`. Empty when none names a zone.
QString systemZone(const QString& tz, const QString& root);
// The zone's coordinates in `<zoneinfo>/zone1970.tab`, else `zone.tab`; a
// zone known there under another name (a link of the database) is followed.
std::optional<GeoCoordinate> coordinateOf(const QString& zone, const QString& zoneinfo);
// Both, for this machine.
std::optional<GeoCoordinate> ofSystem();

}  // namespace TimeZonePlace
