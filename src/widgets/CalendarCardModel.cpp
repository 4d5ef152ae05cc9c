/*
 * Derives what a calendar card shows from a date and a raw skin name, plus the weather service's
 * coordinate for the rise and set times. Getters compute on demand and share one changed signal,
 * so a new date, skin or coordinate makes QML read them all again. kind() and day() turn the raw
 * inputs into what the skin and almanac functions take.
 */
#include "widgets/CalendarCardModel.h"

#include <QFontMetricsF>
#include <QLocale>

#include "calendar/Almanac.h"
#include "core/IcuCalendar.h"
#include "core/NotchTheme.h"
#include "platform/EmojiFallback.h"
#include "weather/WeatherService.h"
#include "widgets/MonthGridModel.h"

namespace {

// The Sun's and the Moon's horizons: the Sun's upper rim with refraction,
// the Moon's centre with its parallax.
constexpr double kSunHorizon = -0.833;
// Above zero, unlike the Sun's, because the Moon's parallax outweighs the refraction.
constexpr double kMoonHorizon = 0.125;
constexpr int kDayNumberSize = 58;

// Either half may be missing: a rise at 06:05 on a day without a set gives "06:05-–".
QString riseSetText(const Almanac::RiseSet& times) {
    return CalendarCardModel::timeText(times.rise) + "-" + CalendarCardModel::timeText(times.set);
}

}  // namespace

CalendarCardModel::CalendarCardModel(QObject* parent) : QObject(parent) {
    connect(&WeatherService::shared(), &WeatherService::coordinateChanged, this,
            &CalendarCardModel::changed);
}

void CalendarCardModel::setDate(const QDateTime& date) {
    if (date == m_date) return;
    m_date = date;
    emit changed();
}

void CalendarCardModel::setSkin(const QString& skin) {
    if (skin == m_skin) return;
    m_skin = skin;
    emit changed();
}

CalendarSkin::Kind CalendarCardModel::kind() const {
    return CalendarSkin::fromStored(m_skin);
}

QDate CalendarCardModel::day() const {
    return m_date.date();
}

QColor CalendarCardModel::paperColor() const {
    return CalendarSkin::paperColor(kind());
}

QColor CalendarCardModel::inkColor() const {
    return CalendarSkin::inkColor(kind());
}

QColor CalendarCardModel::accentColor() const {
    return CalendarSkin::accentColor(kind());
}

QString CalendarCardModel::pageFontFamily() const {
    using Design = NotchTheme::FontDesign;
    // There is no default, so the compiler can warn about a kind that is not listed; the kinds
    // that break out get the serif face below.
    switch (kind()) {
        case CalendarSkin::Kind::graph:
        case CalendarSkin::Kind::rose:
            return NotchTheme::familyOf(Design::Rounded);
        case CalendarSkin::Kind::blueprint:
            return NotchTheme::familyOf(Design::Monospaced);
        case CalendarSkin::Kind::classic:
        case CalendarSkin::Kind::vintage:
        case CalendarSkin::Kind::kraft:
        case CalendarSkin::Kind::newspaper:
        case CalendarSkin::Kind::notebook:
        case CalendarSkin::Kind::night:
        case CalendarSkin::Kind::parchment:
            break;
    }
    return NotchTheme::familyOf(Design::Serif);
}

QFont CalendarCardModel::dayNumberFont() const {
    return CalendarSkin::font(kind(), kDayNumberSize);
}

double CalendarCardModel::dayNumberOffset() const {
    return CalendarSkin::dayNumberOffset(kind());
}

// Measured for the actual digits, so "1" gives a narrower box than "28".
QRectF CalendarCardModel::dayNumberInk() const {
    return QFontMetricsF(dayNumberFont()).tightBoundingRect(dayNumber());
}

QString CalendarCardModel::dayOfYear() const {
    return Almanac::dayOfYearText(day());
}

QString CalendarCardModel::month() const {
    const QLocale locale;
    // "LLLL" is the month's standalone form, in Polish "styczeń" rather than the "stycznia" used
    // after a day number. The locale does the upper-casing because the rules differ, as with the
    // Turkish dotted i.
    return locale.toUpper(IcuCalendar::format(m_date, "LLLL", locale));
}

QString CalendarCardModel::year() const {
    return IcuCalendar::format(m_date, "y", QLocale());
}

QString CalendarCardModel::zodiacGlyph() const {
    return Almanac::zodiac(day()).first;
}

QFont CalendarCardModel::zodiacFont() const {
    QFont font;
    // Order matters: the page's face is tried first, and the symbol face serves only characters it
    // lacks. An empty family name is left out of the list.
    QStringList families{pageFontFamily()};
    if (const QString symbols = EmojiFallback::textSymbolFamily(); !symbols.isEmpty())
        families << symbols;
    font.setFamilies(families);
    font.setPointSizeF(10 * 0.75);
    font.setBold(true);
    return font;
}

QString CalendarCardModel::zodiacName() const {
    return Almanac::zodiac(day()).second;
}

QString CalendarCardModel::dayNumber() const {
    return IcuCalendar::format(m_date, "d", QLocale());
}

QString CalendarCardModel::weekday() const {
    const QLocale locale;
    return MonthGridModel::capitalised(IcuCalendar::format(m_date, "EEEE", locale), locale);
}

QString CalendarCardModel::nameDay() const {
    return Almanac::nameDay(day());
}

QString CalendarCardModel::saying() const {
    return Almanac::saying(day());
}

bool CalendarCardModel::hasPlace() const {
    return WeatherService::shared().coordinate().has_value();
}

QString CalendarCardModel::sunTimes() const {
    // An unknown place gives an empty text, as distinct from the dash for a known place where the
    // Sun does not rise or set that day.
    const std::optional<GeoCoordinate> place = WeatherService::shared().coordinate();
    if (!place) return {};
    return riseSetText(Almanac::sunRiseSet(day(), place->latitude, place->longitude, kSunHorizon));
}

QString CalendarCardModel::moonTimes() const {
    const std::optional<GeoCoordinate> place = WeatherService::shared().coordinate();
    if (!place) return {};
    return riseSetText(
        Almanac::moonRiseSet(day(), place->latitude, place->longitude, kMoonHorizon));
}

QString CalendarCardModel::timeText(const std::optional<QDateTime>& time) {
    // "J": the locale's hour cycle without a day-period marker.
    return time ? IcuCalendar::format(*time, "JJmm", QLocale()) : QStringLiteral("–");
}
