#include "platform/linux/TimeZonePlace.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

// The zone tables are some 20 KB; anything far larger is not one.
constexpr qint64 kMaxTableBytes = 1 << 20;
constexpr qsizetype kMaxZoneName = 64;

// A name of the zone database: letters, digits and "_+-" in parts joined by
// "/", never "." or ".." (it is looked up as a path).
QString zoneName(QString text) {
    text = text.trimmed();
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    if (text.size() > kMaxZoneName || !valid.match(text).hasMatch()) return {};
    return text;
}

// The zone a path into the zone database names ("…/zoneinfo/Europe/Warsaw").
QString zoneOfPath(const QString& path) {
    static const QString marker = QStringLiteral("/zoneinfo/");
    const qsizetype at = path.lastIndexOf(marker);
    if (at < 0) return {};
    QString zone = path.mid(at + marker.size());
    // The database's own variants keep the zone's name after their folder.
    for (const char* variant : {"posix/", "right/"})
        if (zone.startsWith(QLatin1String(variant))) zone = zone.mid(qstrlen(variant));
    return zoneName(zone);
}

// "+5215+02100" or "+404251-0740023": degrees, minutes and maybe seconds.
std::optional<GeoCoordinate> readCoordinates(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^([+-])(\\d{2})(\\d{2})(\\d{2})?([+-])(\\d{3})(\\d{2})(\\d{2})?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const auto angle = [&](int sign, int degrees) {
        const double value = m.captured(degrees).toDouble() +
                             m.captured(degrees + 1).toDouble() / 60 +
                             m.captured(degrees + 2).toDouble() / 3600;
        return m.captured(sign) == "-" ? -value : value;
    };
    const GeoCoordinate at{angle(1, 2), angle(5, 6)};
    if (std::abs(at.latitude) > 90 || std::abs(at.longitude) > 180) return std::nullopt;
    return at;
}

std::optional<GeoCoordinate> findInTable(const QString& path, const QString& zone) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTableBytes) return std::nullopt;
    const QByteArray wanted = zone.toUtf8();
    for (const QByteArray& line : file.read(kMaxTableBytes).split('\n')) {
        if (line.startsWith('#')) continue;
        // Codes, coordinates, zone, comments.
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 3 && fields[2] == wanted)
            return readCoordinates(QString::fromLatin1(fields[1]));
    }
    return std::nullopt;
}

}  // namespace

namespace TimeZonePlace {

QString systemZone(const QString& tz, const QString& root) {
    if (!tz.isEmpty()) {
        const QString value = tz.startsWith(':') ? tz.mid(1) : tz;
        return value.startsWith('/') ? zoneOfPath(value) : zoneName(value);
    }
    const QFileInfo localtime(root + "/etc/localtime");
    if (localtime.isSymLink())
        if (const QString zone = zoneOfPath(localtime.symLinkTarget()); !zone.isEmpty())
            return zone;
    QFile timezone(root + "/etc/timezone");
    if (timezone.open(QIODevice::ReadOnly))
        return zoneName(QString::fromUtf8(timezone.readLine(kMaxZoneName + 2)));
    return {};
}

std::optional<GeoCoordinate> coordinateOf(const QString& zone, const QString& zoneinfo) {
    if (zoneName(zone).isEmpty()) return std::nullopt;
    QStringList names{zone};
    // "Poland", "Europe/Kiev": links of the database to the zone the table
    // names.
    if (const QString linked = zoneOfPath(QFileInfo(zoneinfo + "/" + zone).canonicalFilePath());
        !linked.isEmpty() && linked != zone)
        names << linked;
    for (const QString& name : names)
        for (const char* table : {"/zone1970.tab", "/zone.tab"})
            if (auto at = findInTable(zoneinfo + table, name)) return at;
    return std::nullopt;
}

std::optional<GeoCoordinate> ofSystem() {
    return coordinateOf(systemZone(qEnvironmentVariable("TZ"), "/"),
                        QStringLiteral("/usr/share/zoneinfo"));
}

}  // namespace TimeZonePlace
