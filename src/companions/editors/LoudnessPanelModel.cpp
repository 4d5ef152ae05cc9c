/*
 * Presents the shared loudness meter's readings as texts, a colour and bar positions, judged
 * against a target stored separately for each tab. Readings come from the meter at each call, and
 * its signal is passed on to the view. A chosen target goes into the settings and returns as a
 * change notification, which refreshes everything derived from it.
 */
#include "companions/editors/LoudnessPanelModel.h"

#include <algorithm>
#include <cmath>

#include "companions/common/EarLUFS.h"
#include "companions/common/LoudnessMeter.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

const Setting<double>& targetSetting(bool musicians) {
    return musicians ? Settings::musiciansLufsTarget : Settings::editorsLufsTarget;
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

LoudnessPanelModel::LoudnessPanelModel(QObject* parent) : QObject(parent) {
    connect(&LoudnessMeter::shared(), &LoudnessMeter::valuesChanged, this,
            &LoudnessPanelModel::valuesChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // The tab is looked up when the change arrives, so one connection serves both tabs
                // and the other tab's target is ignored. The values are announced as well because
                // the verdict and the level colour depend on the target.
                if (!targetSetting(isMusicians()).is(key)) return;
                emit targetChanged();
                emit valuesChanged();
            });
}

LoudnessPanelModel::~LoudnessPanelModel() {
    // Gives up the meter if the panel is destroyed while active; for an inactive panel this does
    // nothing.
    setActive(false);
}

void LoudnessPanelModel::setTab(const QString& tab) {
    if (m_tab == tab) return;
    m_tab = tab;
    emit tabChanged();
    emit targetChanged();
    emit valuesChanged();
}

void LoudnessPanelModel::setActive(bool active) {
    // Keeps start and stop strictly paired: setting the same state twice must not count this panel
    // twice or release the meter twice.
    if (m_active == active) return;
    m_active = active;
    if (active)
        LoudnessMeter::shared().start();
    else
        LoudnessMeter::shared().stop();
    emit activeChanged();
}

QList<LoudnessPanelModel::Preset> LoudnessPanelModel::presets() const {
    if (isMusicians()) return {{-14, "Spotify"}, {-16, "Apple Music"}, {-9, "Klub"}};
    return {{-14, "YouTube"}, {-16, "Podcast"}, {-23, "TV"}};
}

double LoudnessPanelModel::target() const {
    const QList<Preset> list = presets();
    // Until a target is stored, the first preset applies, which is -14 for either tab.
    return targetSetting(isMusicians())
        .storedNumber()
        .value_or(list.isEmpty() ? -14 : list.front().lufs);
}

QVariantList LoudnessPanelModel::targets() const {
    const double chosen = target();
    QVariantList out;
    // Selection is an exact comparison, so a stored target that matches no preset, such as -15,
    // leaves every entry unselected.
    for (const Preset& preset : presets())
        out << QVariantMap{{"value", preset.lufs},
                           {"valueText", QString::number(preset.lufs, 'f', 0)},
                           {"label", preset.label},
                           {"selected", preset.lufs == chosen}};
    return out;
}

QString LoudnessPanelModel::note() const {
    if (isMusicians())
        return QStringLiteral("Spotify i YouTube: −14 · Apple Music: −16 · klub/DJ: ok. −9");
    return QStringLiteral("YouTube i Spotify: −14 · podcasty: −16 · telewizja (EBU R128): −23");
}

double LoudnessPanelModel::shortTerm() const {
    return LoudnessMeter::shared().shortTerm();
}

QString LoudnessPanelModel::shortTermText() const {
    return EarLUFS::text(shortTerm());
}

QColor LoudnessPanelModel::levelColor() const {
    return EarLUFS::valueColor(shortTerm(), target());
}

double LoudnessPanelModel::fractionOf(double lufs) {
    // -23 LUFS gives 17 / 40 = 0.425; values below -40 stay at 0 and values above 0 stay at 1.
    return std::clamp((lufs + 40) / 40, 0.0, 1.0);
}

QString LoudnessPanelModel::statusText() const {
    const LoudnessMeter& meter = LoudnessMeter::shared();
    return statusText(meter.integrated(), meter.shortTerm(), target());
}

QString LoudnessPanelModel::statusText(std::optional<double> integrated, double shortTerm,
                                       double target) {
    const double judged = integrated.value_or(shortTerm);
    if (judged <= LoudnessMeter::kSilence) return QStringLiteral("Odtwórz materiał, żeby zmierzyć");
    // With a target of -14, a loudness of -14.8 is within 1 LU and on target, -12.5 is too loud by
    // 1.5 and -16.2 too quiet by 2.2. A difference of exactly 1 still counts as on target.
    const double d = judged - target;
    if (std::abs(d) <= 1) return QStringLiteral("W celu");
    return d > 1 ? QStringLiteral("Za głośno o %1 LU").arg(oneDecimal(d))
                 : QStringLiteral("Za cicho o %1 LU").arg(oneDecimal(-d));
}

QString LoudnessPanelModel::momentaryText() const {
    return EarLUFS::text(LoudnessMeter::shared().momentary());
}

QString LoudnessPanelModel::peakText() const {
    return oneDecimal(LoudnessMeter::shared().peak()) + QStringLiteral(" dB");
}

QString LoudnessPanelModel::truePeakText() const {
    const double truePeak = LoudnessMeter::shared().truePeak();
    if (truePeak <= LoudnessMeter::kSilence) return QStringLiteral("–");
    return oneDecimal(truePeak) + QStringLiteral(" dBTP");
}

bool LoudnessPanelModel::truePeakOver() const {
    // Strictly above: a peak of exactly -1 dBTP is not over.
    return LoudnessMeter::shared().truePeak() > kTruePeakLimit;
}

QString LoudnessPanelModel::integratedText() const {
    const auto integrated = LoudnessMeter::shared().integrated();
    return integrated ? oneDecimal(*integrated) : QStringLiteral("–");
}

void LoudnessPanelModel::chooseTarget(double lufs) {
    // Emits nothing itself; the constructor's connection to the stored settings announces the new
    // target.
    targetSetting(isMusicians()).set(lufs);
}

void LoudnessPanelModel::restart() {
    LoudnessMeter::shared().restart();
}
