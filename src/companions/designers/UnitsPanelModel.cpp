/*
 * Converts lengths between units by way of inches and works out proportions, with the inputs held
 * as text and numbers in the settings. The static functions do the arithmetic on their arguments
 * alone; the instance methods feed them the stored values. Setters only write settings, and the
 * watch in the constructor turns those writes into changed(), after which the results are computed
 * again. Numbers that cannot be shown end as a dash.
 */
#include "companions/designers/UnitsPanelModel.h"

#include <locale.h>

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

constexpr int kResolutions[] = {72, 144, 150, 300};
constexpr auto kDash = "–";

// strtod in the POSIX locale, whatever the user's locale is.
std::optional<double> posixNumber(const QString& text) {
    // Created on the first call and kept for the life of the process.
    static const locale_t posix = newlocale(LC_ALL_MASK, "C", nullptr);
    const QByteArray bytes = text.toUtf8();
    // strtod would skip leading white space; here such text counts as no number.
    if (bytes.isEmpty() || std::isspace(static_cast<unsigned char>(bytes.front()))) return {};
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, posix);
    // The whole text must be used up, so "12px" is refused. "1e3" passes, and so does "inf", which
    // is why the formatting code tests for finite values.
    if (end != bytes.constData() + bytes.size()) return {};
    return value;
}

// A whole number when it has one in the signed 64-bit range, rounded half
// away from zero.
std::optional<qint64> roundedWhole(double value) {
    // The bounds differ on purpose: -2^63 fits in a qint64, but 2^63 does not, hence < below and
    // >= above. Without this test the cast would be undefined for large values. 2.5 gives 3 and
    // -2.5 gives -3.
    const double rounded = std::round(value);
    if (!std::isfinite(rounded) || rounded < -9.2233720368547748e18 ||
        rounded >= 9.2233720368547758e18)
        return {};
    return qint64(rounded);
}

// Digits with an optional sign only: "+16" gives 16, while "16.0" gives nothing. Digits too many
// for 64 bits pass the pattern but fail in toLongLong().
std::optional<qint64> wholeNumber(const QString& text) {
    static const QRegularExpression pattern("^[+-]?[0-9]+$");
    if (!pattern.match(text).hasMatch()) return {};
    bool ok = false;
    const qint64 value = QString(text).remove('+').toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

// This order is also the order in which units() and results() list their entries.
const QList<UnitsPanelModel::Unit>& UnitsPanelModel::allUnits() {
    static const QList<Unit> list = {Unit::Px, Unit::Mm, Unit::Cm, Unit::Inch, Unit::Pt};
    return list;
}

// These strings are both the labels shown and the names unitNamed() looks up. Changing one makes a
// setting stored under the old name read as mm.
QString UnitsPanelModel::raw(Unit unit) {
    switch (unit) {
        case Unit::Px:
            return "px";
        case Unit::Mm:
            return "mm";
        case Unit::Cm:
            return "cm";
        case Unit::Inch:
            return "in";
        case Unit::Pt:
            return "pt";
    }
    return {};
}

UnitsPanelModel::Unit UnitsPanelModel::unitNamed(const QString& name) {
    for (Unit unit : allUnits())
        if (raw(unit) == name) return unit;
    return Unit::Mm;
}

// The resolution matters for px alone, so mm to cm still works at a resolution of 0. The test is
// written as !(ppi > 0) because that also catches NaN, which ppi <= 0 would let through.
std::optional<double> UnitsPanelModel::inchesPerUnit(Unit unit, double ppi) {
    switch (unit) {
        case Unit::Px:
            // A resolution of 0 or less means nothing: px cannot be converted.
            if (!(ppi > 0) || !std::isfinite(ppi)) return {};
            return 1 / ppi;
        case Unit::Mm:
            return 1 / 25.4;
        case Unit::Cm:
            return 1 / 2.54;
        case Unit::Inch:
            return 1.0;
        case Unit::Pt:
            return 1 / 72.0;
    }
    return {};
}

// "2,5" gives 2.5. "1,234.5" becomes "1.234.5", which is no number, and so gives 0.
double UnitsPanelModel::parseLength(const QString& text) {
    return posixNumber(QString(text).replace(',', '.')).value_or(0);
}

// Goes through inches: 210 mm to px at 300 ppi is 210 / 25.4 × 300 = 2480.3, shown as "2480". Text
// that is no number counts as 0 and gives a zero result, not a dash.
QString UnitsPanelModel::convert(const QString& value, Unit from, Unit to, double ppi) {
    const auto fromFactor = inchesPerUnit(from, ppi);
    const auto toFactor = inchesPerUnit(to, ppi);
    if (!fromFactor || !toFactor) return kDash;
    return formatResult(to, parseLength(value) * *fromFactor / *toFactor);
}

// Each branch tests for a finite value, since a huge input can overflow to infinity during the
// conversion.
QString UnitsPanelModel::formatResult(Unit unit, double length) {
    switch (unit) {
        case Unit::Px:
        case Unit::Pt: {
            const auto whole = roundedWhole(length);
            return whole ? QString::number(*whole) : kDash;
        }
        case Unit::Mm:
        case Unit::Cm:
            return std::isfinite(length) ? QString::asprintf("%.1f", length) : kDash;
        case Unit::Inch:
            return std::isfinite(length) ? QString::asprintf("%.3f", length) : kDash;
    }
    return kDash;
}

QString UnitsPanelModel::ratioText(const QString& width, const QString& height) {
    const auto w = wholeNumber(width);
    const auto h = wholeNumber(height);
    // Both terms must be above zero before the divisions below; this also keeps the gcd from being
    // 0.
    if (!w || !h || *w <= 0 || *h <= 0) return kDash;
    const qint64 g = std::gcd(*w, *h);
    // 1920 and 1080 share 120 and give "16:9". 1366 and 768 share only 2, and 683:384 is over the
    // limit, so they give "1.78:1".
    if (*w / g <= 50 && *h / g <= 50) return QString("%1:%2").arg(*w / g).arg(*h / g);
    return QString::asprintf("%.2f:1", double(*w) / double(*h));
}

QString UnitsPanelModel::newHeightText(const QString& width, const QString& height,
                                       const QString& newWidth) {
    // Reads with posixNumber() and not parseLength(), so an unreadable field gives a dash instead
    // of counting as 0.
    const auto w = posixNumber(width);
    const auto h = posixNumber(height);
    const auto nw = posixNumber(newWidth);
    if (!w || !h || !nw || !(*w > 0)) return kDash;
    // 1920 × 1080 with a new width of 1280 gives 1080 × 1280 / 1920 = 720.
    const auto whole = roundedWhole(*h * *nw / *w);
    return whole ? QString::number(*whole) : kDash;
}

UnitsPanelModel::UnitsPanelModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // These are the six settings the properties read. A new input must be added here,
                // or the panel will not refresh when it changes. The return keeps it to one signal
                // per changed key.
                for (const SettingKey* setting : std::initializer_list<const SettingKey*>{
                         &Settings::designersPpi, &Settings::designersUnit,
                         &Settings::designersUnitValue, &Settings::designersRatioW,
                         &Settings::designersRatioH, &Settings::designersNewW})
                    if (setting->is(key)) {
                        emit changed();
                        return;
                    }
            });
}

QString UnitsPanelModel::value() const {
    return Settings::designersUnitValue.value();
}

void UnitsPanelModel::setValue(const QString& text) {
    // Unchanged text is not written, so a field that hands back the value it has just been given
    // causes no further write. The other setters do the same.
    if (text != value()) Settings::designersUnitValue.set(text);
}

QString UnitsPanelModel::ratioW() const {
    return Settings::designersRatioW.value();
}

void UnitsPanelModel::setRatioW(const QString& text) {
    if (text != ratioW()) Settings::designersRatioW.set(text);
}

QString UnitsPanelModel::ratioH() const {
    return Settings::designersRatioH.value();
}

void UnitsPanelModel::setRatioH(const QString& text) {
    if (text != ratioH()) Settings::designersRatioH.set(text);
}

QString UnitsPanelModel::newW() const {
    return Settings::designersNewW.value();
}

void UnitsPanelModel::setNewW(const QString& text) {
    if (text != newW()) Settings::designersNewW.set(text);
}

QVariantList UnitsPanelModel::units() const {
    // Compared as a unit, not as text, so an unknown stored name marks mm, the unit results() then
    // converts from.
    const Unit current = unitNamed(Settings::designersUnit.value());
    QVariantList list;
    for (Unit unit : allUnits())
        list.append(QVariantMap{{"label", raw(unit)}, {"selected", unit == current}});
    return list;
}

QVariantList UnitsPanelModel::resolutions() const {
    // A stored resolution outside the presets, such as 96, marks none of them but is still used by
    // results().
    const double ppi = Settings::designersPpi.value();
    QVariantList list;
    for (int preset : kResolutions)
        list.append(QVariantMap{{"label", QString::number(preset)}, {"selected", ppi == preset}});
    return list;
}

QVariantList UnitsPanelModel::results() const {
    const Unit current = unitNamed(Settings::designersUnit.value());
    const double ppi = Settings::designersPpi.value();
    const QString typed = value();
    QVariantList list;
    for (Unit unit : allUnits())
        if (unit != current)
            list.append(
                QVariantMap{{"value", convert(typed, current, unit, ppi)}, {"unit", raw(unit)}});
    return list;
}

QString UnitsPanelModel::ratioText() const {
    return ratioText(ratioW(), ratioH());
}

QString UnitsPanelModel::newHeightText() const {
    return newHeightText(ratioW(), ratioH(), newW());
}

void UnitsPanelModel::chooseUnit(const QString& name) {
    // The name is stored as given; unitNamed() sorts out unknown ones when it is read.
    Settings::designersUnit.set(name);
}

void UnitsPanelModel::chooseResolution(int ppi) {
    Settings::designersPpi.set(double(ppi));
}
