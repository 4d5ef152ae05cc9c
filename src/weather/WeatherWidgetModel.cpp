/*
 * Turns the weather service's latest forecast, the clock and the location state into the texts,
 * colours and flags the tile binds to. No forecast is kept here: the getters work out their values
 * from the service when read, so a source that moves has just to emit changed() for QML to read
 * them again. setShown(true) starts the cycle by asking for a refresh and arming a timer for the
 * next minute, and hiding the tile deletes that timer. The scene hangs on sceneSymbol(): kind(),
 * the sky colours, the clouds and the painted fall derive from it, while fall() reads the snapshot
 * directly.
 */
#include "weather/WeatherWidgetModel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QVariantMap>
#include <cmath>

#include "core/Settings.h"
#include "core/TimedNotice.h"
#include "platform/Clock.h"
#include "platform/LocationManager.h"
#include "platform/Platform.h"
#include "platform/ReduceMotion.h"
#include "platform/UserDefaults.h"
#include "weather/NaturalSky.h"
#include "weather/WeatherAppLink.h"
#include "weather/WeatherCodes.h"
#include "weather/WeatherService.h"

namespace {

using Kind = WeatherSceneRenderer::Kind;

WeatherService& service() {
    return WeatherService::shared();
}

// A reference into the service, empty until a first forecast is parsed, so callers test it before
// reading through it.
const std::optional<WeatherSnapshot>& snapshot() {
    return service().snapshot();
}

bool reduceMotion() {
    return Platform::get<ReduceMotion>().isOn();
}

QDateTime now() {
    return Platform::get<Clock>().now();
}

using Outage = LocationManager::Outage;

// No location service can answer here (none installed, or no system bus to
// reach it), as against one that refused us or stays silent, which its
// configuration mends.
bool noLocationService() {
    const auto outage = service().outage();
    // An empty outage, which the service also reports while it is not denied, counts as false
    // here.
    return outage && *outage != Outage::silent;
}

// The hour alone, with the AM/PM marker where the locale uses one.
QString hourText(const QDateTime& time) {
    const QLocale locale;
    // Qt writes the AM/PM marker as "ap" or "AP" in a format string, hence the case-insensitive
    // search. Three in the afternoon becomes "3 PM" with the marker and "15" without it.
    const bool twelveHours =
        locale.timeFormat(QLocale::ShortFormat).contains("ap", Qt::CaseInsensitive);
    return locale.toString(time.toLocalTime().time(), twelveHours ? "h AP" : "HH");
}

}  // namespace

WeatherWidgetModel::WeatherWidgetModel(QObject* parent)
    : QObject(parent), m_notice(new TimedNotice(this)) {
    connect(m_notice, &TimedNotice::changed, this, &WeatherWidgetModel::noticeChanged);
    connect(&service(), &WeatherService::snapshotChanged, this, &WeatherWidgetModel::changed);
    connect(&service(), &WeatherService::deniedChanged, this, &WeatherWidgetModel::changed);
    connect(&Platform::get<LocationManager>(), &LocationManager::authorizationChanged, this,
            &WeatherWidgetModel::changed);
    // emitterFall() and paintedFall() swap roles with this setting, so the tile must read them
    // again.
    connect(&Platform::get<ReduceMotion>(), &ReduceMotion::changed, this,
            &WeatherWidgetModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // Other settings keys are ignored, since changed() makes QML read nearly the whole
                // tile again.
                if (Settings::debugWeatherCode.is(key) || Settings::debugRain.is(key))
                    emit changed();
            });
}

void WeatherWidgetModel::setShown(bool shown) {
    // Setting the same value again neither asks for weather nor restarts the clock.
    if (shown == m_shown) return;
    m_shown = shown;
    // Deleting the timer drops its pending callback, so no minute tick follows once the tile is
    // hidden.
    delete m_clockTimer;
    m_clockTimer = nullptr;
    if (shown) {
        // The service limits its own requests, so showing the tile repeatedly is cheap.
        service().refresh();
        scheduleClock();
        // Day, night and twilight may have moved while hidden.
        emit changed();
        emit clockChanged();
    }
    emit shownChanged();
}

// The clock row changes at each minute boundary and nothing ticks between.
void WeatherWidgetModel::scheduleClock() {
    const QTime time = now().time();
    // At 12:34:45.250 this gives 60 − 45 − 0.25 = 14.75 seconds. The wait is worked out from the
    // clock on each round, so a late callback does not push later ticks off the minute.
    const double toNextMinute = 60 - time.second() - time.msec() / 1000.0;
    m_clockTimer = Platform::get<Clock>().after(toNextMinute, this, [this] {
        m_clockTimer = nullptr;
        emit clockChanged();
        emit changed();  // the twilight and the night rule follow the clock
        scheduleClock();
    });
}

QString WeatherWidgetModel::face() const {
    // The forecast is tested first: an old one stays on show even after the location is refused,
    // because failures do not clear it.
    if (snapshot()) return "forecast";
    return service().denied() ? "permission" : "loading";
}

QString WeatherWidgetModel::city() const {
    if (!snapshot()) return {};
    const QString city = snapshot()->city.toUpper();
    return approximatePlace() ? tr("≈ %1").arg(city) : city;
}

bool WeatherWidgetModel::approximatePlace() const {
    return snapshot() && service().approximatePlace();
}

QString WeatherWidgetModel::permissionText() const {
    return noLocationService() ? tr("Brak usługi lokalizacji")
                               : tr("Pogoda wymaga dostępu do lokalizacji");
}

QString WeatherWidgetModel::clock() const {
    return clockText(now());
}

QString WeatherWidgetModel::clockText(const QDateTime& time) {
    // Some locales' short format (C's among them) has seconds, which a clock
    // redrawn once a minute would show stale.
    static const QRegularExpression seconds(QStringLiteral("[^Hhm]?s+"));
    const QLocale locale;
    // The pattern takes the seconds along with one separator before them, so "HH:mm:ss" becomes
    // "HH:mm" and "h:mm:ss AP" becomes "h:mm AP". A letter H, h or m directly before the seconds
    // is kept.
    return locale.toString(time.toLocalTime().time(),
                           locale.timeFormat(QLocale::ShortFormat).remove(seconds));
}

QString WeatherWidgetModel::symbol() const {
    return snapshot() ? WeatherCodes::weatherSymbol(snapshot()->code, snapshot()->isDay)
                      : QString();
}

QString WeatherWidgetModel::temperature() const {
    return snapshot() ? formatDegrees(snapshot()->temperature) : QString();
}

QString WeatherWidgetModel::summary() const {
    return snapshot() ? WeatherCodes::weatherDescription(snapshot()->code) : QString();
}

QString WeatherWidgetModel::highLow() const {
    if (!snapshot()) return {};
    return "↑" + formatDegrees(snapshot()->high) + " ↓" + formatDegrees(snapshot()->low);
}

QVariantList WeatherWidgetModel::hours() const {
    QVariantList cells;
    if (!snapshot()) return cells;
    // The snapshot may hold five hours but the tile takes the first four, or fewer if there are
    // fewer. The first cell is labelled as now instead of by its hour.
    for (const WeatherSnapshot::Hour& hour : snapshot()->hours.mid(0, 4)) {
        cells.append(
            QVariantMap{{"label", cells.isEmpty() ? QCoreApplication::translate("Weather", "Teraz")
                                                  : hourText(hour.id)},
                        {"symbol", WeatherCodes::weatherSymbol(hour.code, hour.isDay)},
                        {"temperature", formatDegrees(hour.temperature)}});
    }
    return cells;
}

QString WeatherWidgetModel::formatDegrees(double value) {
    // Going through an integer is what loses the sign of zero: −0.4 rounds to 0, while a negative
    // zero kept as a double could print as "-0".
    return QString::number(std::llround(value)) + "°";
}

// Twilight replaces the symbol just when it shows sun or moon, with or without cloud; rain or fog
// keeps its own symbol at dusk. Without a forecast the scene is a plain sun at any hour.
QString WeatherWidgetModel::sceneSymbol() const {
    if (!snapshot()) return "sun.max.fill";
    const QString s = WeatherCodes::weatherSymbol(snapshot()->code, snapshot()->isDay);
    const auto twilight = NaturalSky::twilight(now());
    const bool sky = s.startsWith("sun.max") || s.startsWith("cloud.sun") ||
                     s.startsWith("moon.stars") || s.startsWith("cloud.moon");
    if (!twilight || !sky) return s;
    return twilight->phase == NaturalSky::Twilight::Phase::sunset ? "sunset.fill" : "sunrise.fill";
}

bool WeatherWidgetModel::darkHours() const {
    if (sceneSymbol().contains("moon")) return true;
    // Reached when the symbol has no moon, as when twilight has replaced it: "sunset.fill" with
    // isDay false still counts as dark. Without a forecast the symbol says nothing about the hour,
    // so the clock decides below.
    if (snapshot()) return !snapshot()->isDay;
    return NaturalSky::isNight(now());
}

Kind WeatherWidgetModel::kind() const {
    return WeatherSceneRenderer::kindFor(sceneSymbol());
}

std::array<QColor, 3> WeatherWidgetModel::sky() const {
    // Without a forecast night is passed as unknown, not as day.
    const std::optional<bool> night = snapshot() ? std::optional(!snapshot()->isDay) : std::nullopt;
    return WeatherSceneRenderer::skyColors(sceneSymbol(), night);
}

WeatherSceneRenderer::CloudSpec WeatherWidgetModel::cloudSpec() const {
    const bool dark = darkHours();
    // There is no default label, so a compiler can warn when a new Kind is left out. Clear and fog
    // fall through to the default spec.
    switch (kind()) {
        case Kind::partly:
            return {3, 0.8, 1, dark};
        case Kind::cloudy:
            // An overcast night gets 3 clouds at 0.85 opacity where the day gets 5 at full
            // opacity.
            return {dark ? 3 : 5, dark ? 0.85 : 1.0, 1, dark};
        case Kind::rain:
            return {4, 0.8, 1, dark};
        case Kind::heavyRain:
        case Kind::storm:
            return {5, 1.0, 1, dark};
        case Kind::snow:
            return {3, 0.6, 1, dark};
        case Kind::wind:
            return {2, 0.5, 3, dark};
        case Kind::clear:
        case Kind::fog:
            break;
    }
    return {};
}

std::optional<Precipitation> WeatherWidgetModel::fall() const {
    return Precipitation::from(snapshot());
}

QString WeatherWidgetModel::fallKind() const {
    const auto p = fall();
    return p ? Precipitation::kindName(p->kind) : QString();
}

double WeatherWidgetModel::fallIntensity() const {
    const auto p = fall();
    return p ? p->intensity : 0;
}

// Drizzle, rain and storms fall as particles while motion is allowed.
bool WeatherWidgetModel::emitterFall() const {
    // Snow is left to paintedFall() even while motion is allowed.
    const auto p = fall();
    return !reduceMotion() && p && p->kind != Precipitation::Kind::snow;
}

bool WeatherWidgetModel::paintedFall() const {
    // Particles and painting exclude each other. With reduced motion, rain fails the emitter test
    // and is painted instead; under a clear sky both can be false.
    if (emitterFall()) return false;
    const Kind k = kind();
    return k == Kind::rain || k == Kind::heavyRain || k == Kind::storm || k == Kind::snow ||
           k == Kind::wind;
}

void WeatherWidgetModel::open() {
    if (!snapshot()) return;
    // The notice is needed just when opening failed; its text then tells an application that would
    // not start from one that is not installed.
    if (openWeatherApp()) return;
    m_notice->show(hasWeatherApp() ? tr("Aplikacja pogody nie dała się uruchomić")
                                   : missingWeatherAppHelp());
}

QString WeatherWidgetModel::notice() const {
    return m_notice->text();
}

QString WeatherWidgetModel::locationLabel() const {
    // An empty outage compares unequal to any value, so a plain refusal gets the label for
    // enabling location.
    return service().outage() == Outage::absent ? tr("Zainstaluj GeoClue")
                                                : tr("Włącz lokalizację");
}

QString WeatherWidgetModel::openHelp() const {
    if (!hasWeatherApp()) return missingWeatherAppHelp();
    return approximatePlace()
               ? tr("Otwórz pogodę. Miejsce przybliżone: według strefy czasowej systemu")
               : tr("Otwórz pogodę");
}

QString WeatherWidgetModel::locationHelp() const {
    // The order matters: an absent or unreachable service is explained before the settings are
    // considered, since they cannot help there. A silent one on a desktop with location settings
    // gets no text, because hasSettings() returns first.
    if (service().outage() == Outage::absent)
        return tr(
            "GeoClue, usługa lokalizacji, nie odpowiada. Zainstaluj pakiet geoclue-2.0 "
            "albo ustaw strefę czasową systemu: jej miasto posłuży za przybliżone miejsce.");
    if (service().outage() == Outage::unreachable)
        return tr(
            "GeoClue jest zainstalowany, ale nie działa magistrala systemowa D-Bus. "
            "Uruchom ją albo ustaw strefę czasową: jej miasto posłuży za przybliżone miejsce.");
    if (Platform::get<LocationManager>().hasSettings()) return {};
    // GeoClue keeps a program's first call waiting until a location agent of
    // its user registers. The agent it ships allows every program; desktops
    // other than GNOME start it from their autostart.
    if (service().outage() == Outage::silent)
        return tr(
            "GeoClue czeka na agenta lokalizacji, który nie działa. Uruchom "
            "/usr/libexec/geoclue-2.0/demos/agent, np. z autostartu sesji.");
    return tr(
        "Ten pulpit nie ma ustawień lokalizacji. Dopisz do /etc/geoclue/geoclue.conf "
        "sekcję [brimlet] z wierszami allowed=true, system=true oraz pustym users= "
        "i uruchom ponownie GeoClue (systemctl restart geoclue).");
}

void WeatherWidgetModel::openLocationSettings() {
    // Location settings do not help without a location service.
    if (!noLocationService() && WeatherService::openLocationSettings()) return;
    // Once set, the flag stays set for this model's lifetime, so further presses emit nothing.
    if (m_locationHelpShown) return;
    m_locationHelpShown = true;
    emit changed();
}
