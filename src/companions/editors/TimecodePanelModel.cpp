/*
 * Keeps two typed texts and a sign, and works out the rest on demand from them and the stored
 * frame rate. result() reads both texts at fps(), and both result lines build on it. The setters
 * and a change of the stored rate announce themselves through one shared signal, so nothing
 * computed is cached.
 */
#include "companions/editors/TimecodePanelModel.h"

#include <QLocale>
#include <cmath>

#include "companions/editors/Timecode.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

const QList<double>& TimecodePanelModel::offeredRates() {
    static const QList<double> rates{23.976, 24, 25, 29.97, 30, 50, 59.94, 60};
    return rates;
}

TimecodePanelModel::TimecodePanelModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // chooseRate() emits nothing itself: the panel learns of a new rate here.
                if (Settings::editorsFps.is(key)) emit changed();
            });
}

void TimecodePanelModel::setA(const QString& text) {
    if (m_a == text) return;
    m_a = text;
    emit changed();
}

void TimecodePanelModel::setB(const QString& text) {
    if (m_b == text) return;
    m_b = text;
    emit changed();
}

void TimecodePanelModel::setAdd(bool add) {
    if (m_add == add) return;
    m_add = add;
    emit changed();
}

double TimecodePanelModel::fps() const {
    const double stored = Settings::editorsFps.value();
    // The rate is a divisor in detailText(), so zero must not get through.
    return std::isfinite(stored) && stored > 0 ? stored : 25.0;
}

QVariantList TimecodePanelModel::rates() const {
    const double chosen = fps();
    QVariantList out;
    for (double rate : offeredRates()) {
        // The shortest text that reads back as the rate: "24", "29.97".
        const QString label = QString::number(rate, 'g', QLocale::FloatingPointShortest);
        // The key for 24 while chosen is "fps-24.0-true", for 29.97 otherwise "fps-29.97-false".
        // The comparison is exact, so a stored rate outside the list selects no entry.
        out << QVariantMap{{"label", label},
                           {"rate", rate},
                           {"key", QString("fps-%1-%2")
                                       .arg(std::floor(rate) == rate ? label + ".0" : label)
                                       .arg(rate == chosen ? "true" : "false")},
                           {"selected", rate == chosen}};
    }
    return out;
}

std::optional<qint64> TimecodePanelModel::result() const {
    const double rate = fps();
    const auto x = Timecode::framesFromTimecode(m_a, rate);
    const auto y = Timecode::framesFromTimecode(m_b, rate);
    if (!x || !y) return std::nullopt;
    qint64 r = 0;
    // Both builtins return true when the exact result does not fit in 64 bits.
    if (m_add ? __builtin_add_overflow(*x, *y, &r) : __builtin_sub_overflow(*x, *y, &r))
        return std::nullopt;
    // At 25 fps, 5 s minus 10 s is 125 - 250 = -125 frames, shown as 0.
    return std::max<qint64>(r, 0);
}

QString TimecodePanelModel::resultText() const {
    const auto frames = result();
    return frames ? Timecode::timecodeFromFrames(*frames, fps()) : QStringLiteral("–");
}

// At 29.97 the initial fields add up to 300 + 162 = 462 frames, counted at 30 a second; 462 /
// 29.97 gives 15.42 s, while the timecode reads 00:00:15:12.
QString TimecodePanelModel::detailText() const {
    const auto frames = result();
    if (!frames) return {};
    // The seconds divide by the rate itself, not the rounded one.
    return QString::asprintf("%lld kl. · %.2f s", static_cast<long long>(*frames),
                             double(*frames) / fps());
}

void TimecodePanelModel::chooseRate(double rate) {
    Settings::editorsFps.set(rate);
}
