/*
 * Keeps the tempo in the settings and treats them as the single source: bpm() reads them, and
 * bpmChanged is emitted only when they report a change, which refreshes the delays and the
 * frequency. The text in the field is held apart, so unfinished typing can differ from the stored
 * tempo. Taps, nudges and fetched values go through store(), which also rewrites that text.
 * Fetching and sending run through LogicBridge and answer by callback, so a reply can come after
 * the panel has moved on.
 */
#include "companions/musicians/TempoPanelModel.h"

#include <QMimeData>
#include <QPointer>
#include <array>
#include <cmath>

#include "companions/musicians/LogicBridge.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

struct NoteValue {
    const char* name;
    double beats;
};

constexpr std::array<NoteValue, 6> kNotes = {{
    {"1/1", 4},
    {"1/2", 2},
    {"1/4", 1},
    {"1/8", 0.5},
    {"1/16", 0.25},
    {"1/32", 0.125},
}};

constexpr double kSentShownFor = 2;

}  // namespace

TempoPanelModel::TempoPanelModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // The signal covers every stored setting, so other keys are filtered out here.
                if (Settings::musiciansBpm.is(key)) emit bpmChanged();
            });
    LogicBridge& bridge = LogicBridge::shared();
    connect(&bridge, &LogicBridge::runningChanged, this, &TempoPanelModel::workstationChanged);
    connect(&bridge, &LogicBridge::dawChanged, this, &TempoPanelModel::workstationChanged);
    connect(&bridge, &LogicBridge::controlsChanged, this, &TempoPanelModel::workstationChanged);
}

double TempoPanelModel::bpm() const {
    return Settings::musiciansBpm.value();
}

// A whole tempo is printed without a decimal, 120 and not 120.0; setBpmText does not use this
// form, so the user's own spelling stays.
QString TempoPanelModel::tempoText(double bpm) {
    if (bpm == Rounding::halfAwayFromZero(bpm)) return QString::number(qint64(bpm));
    return QString::asprintf("%.1f", bpm);
}

// A quarter note lasts 60000 / bpm milliseconds. At 120 a 1/32 is 500 * 0.125 = 62.5, and the half
// goes to the even neighbour: "62 ms".
QString TempoPanelModel::delayText(double bpm, double beats) {
    return QString::number(qint64(Rounding::halfToEven(60000 / bpm * beats))) + " ms";
}

std::optional<double> TempoPanelModel::typedTempo(const QString& text) {
    bool ok = false;
    const double value = QString(text).replace(',', '.').toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < kLowest || value > kHighest) return std::nullopt;
    return value;
}

std::optional<double> TempoPanelModel::tappedTempo(const QList<double>& taps) {
    if (taps.size() < 2) return std::nullopt;
    // The mean interval depends only on the first and last tap, as those between cancel out. Taps
    // at 0, 0.5 and 1.0 s give 1.0 / 2 = 0.5 s, so 120.
    const double interval = (taps.last() - taps.first()) / double(taps.size() - 1);
    if (interval <= 0) return std::nullopt;
    return Rounding::halfAwayFromZero(60 / interval * 10) / 10;
}

void TempoPanelModel::setBpmText(const QString& text) {
    if (m_bpmText != text) {
        m_bpmText = text;
        emit bpmTextChanged();
    }
    // Typing 128 passes through 1 and 12, which are below the range and leave the stored tempo
    // alone. The setting is written directly, not through store(), so the text is not reformatted
    // under the cursor.
    if (const auto typed = typedTempo(text)) Settings::musiciansBpm.set(*typed);
}

void TempoPanelModel::store(double bpm, bool showText) {
    Settings::musiciansBpm.set(bpm);
    if (showText && m_bpmText != tempoText(bpm)) {
        m_bpmText = tempoText(bpm);
        emit bpmTextChanged();
    }
}

QVariantList TempoPanelModel::delays() const {
    const double tempo = bpm();
    QVariantList rows;
    for (const NoteValue& note : kNotes)
        rows << QVariantMap{{"name", note.name},
                            {"straight", delayText(tempo, note.beats)},
                            {"dotted", delayText(tempo, note.beats * 1.5)},
                            {"triplet", delayText(tempo, note.beats * 2 / 3)}};
    return rows;
}

QString TempoPanelModel::frequencyText() const {
    return QString::asprintf("%.2f Hz", bpm() / 60);
}

bool TempoPanelModel::workstationTempo() const {
    return LogicBridge::shared().fieldsAvailable();
}

namespace {

// The workstation whose tempo the buttons read and set, named as the help
// texts need it: Ardour's tempo is its session's, another's its project's.
QString servedWorkstation() {
    // Without a current peer the name is empty.
    const CompanionPeer* peer = LogicBridge::shared().currentPeer();
    return peer ? peer->name : QString();
}

}  // namespace

QString TempoPanelModel::fetchHint() const {
    const QString name = servedWorkstation();
    // Ardour is inflected in Polish and so has its own sentence; any other name stands unchanged
    // after "programu".
    return name == u"Ardour" ? "Pobierz tempo sesji z Ardoura"
                             : "Pobierz tempo projektu z programu " + name;
}

QString TempoPanelModel::sendHint() const {
    const QString name = servedWorkstation();
    return name == u"Ardour" ? "Ustaw to tempo w sesji Ardoura"
                             : "Ustaw to tempo w projekcie programu " + name;
}

QVariant TempoPanelModel::sentOK() const {
    return m_sentOK ? QVariant(*m_sentOK) : QVariant();
}

void TempoPanelModel::setSentOK(std::optional<bool> sent) {
    if (m_sentOK == sent) return;
    m_sentOK = sent;
    emit sentOKChanged();
}

void TempoPanelModel::tap() {
    const double now = Platform::get<Clock>().uptime();
    // A longer pause starts a new series, otherwise the gap would count as one very slow beat.
    if (!m_taps.isEmpty() && now - m_taps.last() > kTapPause) m_taps.clear();
    // A second tap at the same instant is the same tap.
    if (!m_taps.isEmpty() && now == m_taps.last()) return;
    // Dropping the oldest taps lets the tempo follow the player: eight taps span the latest seven
    // intervals.
    m_taps << now;
    while (m_taps.size() > kMaxTaps) m_taps.removeFirst();
    if (const auto tempo = tappedTempo(m_taps)) store(*tempo, true);
}

void TempoPanelModel::nudge(int step) {
    // Rounds before stepping, so 127.7 goes to 129 with +1 and to 127 with -1; the result is held
    // within the limits.
    store(std::clamp(Rounding::halfAwayFromZero(bpm()) + step, kLowest, kHighest), true);
}

void TempoPanelModel::fetch() {
    LogicBridge::shared().fetchTempo(this, [this](std::optional<double> tempo) {
        if (tempo) store(*tempo, true);
    });
}

void TempoPanelModel::send() {
    // Clearing the old result first makes a second equal answer a change again, so the signal is
    // emitted for it too.
    setSentOK(std::nullopt);
    // The number marks the latest send. A late answer or an old hide timer finds another number
    // and leaves the newer result alone.
    const int sendNumber = ++m_sends;
    QPointer<TempoPanelModel> self = this;
    LogicBridge::shared().setTempo(bpm(), [self, sendNumber](bool reached) {
        if (!self || self->m_sends != sendNumber) return;
        self->setSentOK(reached);
        Platform::get<Clock>().after(kSentShownFor, self, [self, sendNumber] {
            if (self->m_sends == sendNumber) self->setSentOK(std::nullopt);
        });
    });
}

void TempoPanelModel::appear() {
    // The stored tempo is shown at once, since the workstation may answer later or not at all.
    const QString text = tempoText(bpm());
    if (m_bpmText != text) {
        m_bpmText = text;
        emit bpmTextChanged();
    }
    // The workstation's tempo replaces it once read.
    if (workstationTempo())
        LogicBridge::shared().fetchTempo(this, [this](std::optional<double> tempo) {
            if (tempo) store(*tempo, true);
        });
}

void TempoPanelModel::copy(const QString& text) {
    auto item = std::make_unique<QMimeData>();
    item->setText(text);
    Platform::get<Pasteboard>().write(std::move(item));
}
