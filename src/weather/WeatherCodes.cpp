/*
 * Turns a weather code into a symbol name or a description. Both come from the one row that row()
 * picks, so the icon and the text cannot disagree.
 */
#include "weather/WeatherCodes.h"

#include <QCoreApplication>

namespace {

struct Row {
    const char* description;
    const char* day;
    const char* night;
};

// Codes outside the table read as overcast.
Row row(qint64 code) {
    // Both ends belong to the range: 57 is still drizzle, while 58 matches nothing and reaches the
    // last row, as 3 does.
    auto in = [code](qint64 low, qint64 high) { return code >= low && code <= high; };
    if (code == 0) return {"Bezchmurnie", "sun.max.fill", "moon.stars.fill"};
    if (code == 1) return {"Przeważnie bezchmurnie", "cloud.sun.fill", "cloud.moon.fill"};
    if (code == 2) return {"Częściowe zachmurzenie", "cloud.sun.fill", "cloud.moon.fill"};
    if (code == 45 || code == 48) return {"Mgła", "cloud.fog.fill", "cloud.fog.fill"};
    if (in(51, 57)) return {"Mżawka", "cloud.drizzle.fill", "cloud.drizzle.fill"};
    if (in(61, 67)) return {"Deszcz", "cloud.rain.fill", "cloud.rain.fill"};
    if (in(71, 77) || code == 85 || code == 86)
        return {"Śnieg", "cloud.snow.fill", "cloud.snow.fill"};
    if (in(80, 82)) return {"Przelotny deszcz", "cloud.heavyrain.fill", "cloud.heavyrain.fill"};
    if (in(95, 99)) return {"Burza", "cloud.bolt.rain.fill", "cloud.bolt.rain.fill"};
    return {"Pochmurno", "cloud.fill", "cloud.fill"};
}

}  // namespace

namespace WeatherCodes {

QString weatherSymbol(qint64 code, bool isDay) {
    const Row r = row(code);
    return QString::fromLatin1(isDay ? r.day : r.night);
}

QString weatherDescription(qint64 code) {
    // The Polish text is itself the translation key, and translate() returns it as it stands when
    // no translation is loaded.
    return QCoreApplication::translate("Weather", row(code).description);
}

}  // namespace WeatherCodes
