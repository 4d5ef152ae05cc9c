/*
 * Turns the shared AudioLevels bands into bar heights for QML and starts or stops the listening
 * behind them. Being on screen and the beatBars setting together decide whether to listen, and
 * every change of that goes through syncListening.
 */
#include "views/EqualizerBarsModel.h"

#include "core/Settings.h"
#include "media/AudioLevels.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

bool beatBarsOn() {
    return Settings::beatBars.value();
}

}  // namespace

QList<double> EqualizerBarsModel::barFractions(const QList<double>& bands) {
    QList<double> fractions;
    // A missing band reads as 0, so an empty list still gives four bars of 0.18; a band at 0.5
    // gives 0.59.
    for (int band : {2, 0, 1, 3}) fractions << 0.18 + 0.82 * bands.value(band);
    return fractions;
}

EqualizerBarsModel::EqualizerBarsModel(QObject* parent) : QObject(parent) {
    AudioLevels& levels = AudioLevels::shared();
    connect(&levels, &AudioLevels::bandsChanged, this, &EqualizerBarsModel::fractionsChanged);
    connect(&levels, &AudioLevels::hasSignalChanged, this, &EqualizerBarsModel::liveChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // A hidden meter ignores the switch; shown() reads it afresh.
                if (Settings::beatBars.is(key) && m_shown) syncListening(beatBarsOn());
            });
}

EqualizerBarsModel::~EqualizerBarsModel() {
    // Gives back the AudioLevels user if the meter is destroyed while still shown.
    hidden();
}

bool EqualizerBarsModel::live() const {
    return m_listening && AudioLevels::shared().hasSignal();
}

QVariantList EqualizerBarsModel::fractionsVariant() const {
    QVariantList out;
    for (double fraction : barFractions(AudioLevels::shared().bands())) out << fraction;
    return out;
}

void EqualizerBarsModel::shown() {
    m_shown = true;
    syncListening(beatBarsOn());
}

void EqualizerBarsModel::hidden() {
    m_shown = false;
    syncListening(false);
}

void EqualizerBarsModel::syncListening(bool wanted) {
    // Keeps start() and stop() paired: repeated calls with the same wish must not count twice.
    if (m_listening == wanted) return;
    m_listening = wanted;
    if (wanted)
        AudioLevels::shared().start();
    else
        AudioLevels::shared().stop();
    emit listeningChanged();
    emit liveChanged();
}
