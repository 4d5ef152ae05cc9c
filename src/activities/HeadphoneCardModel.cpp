/*
 * Holds one headphone payload and derives from it the rings, symbols and colours that the QML card
 * binds to. Each property setter copies the payload, changes one field and hands the copy to
 * setInfo, which stores it and emits the one shared signal if something differs. Battery levels
 * cross to QML as QVariant, where an invalid value stands for an absent level.
 */
#include "activities/HeadphoneCardModel.h"

#include <QVariantMap>

#include "core/SystemColors.h"

// Levels 80 and 60 give two rings and 80 and 80 give the left one alone; a single known side gives
// its own ring.
QList<HeadphoneCardModel::Ring> HeadphoneCardModel::budRings(const HeadphoneInfo& info) {
    const QString bud = info.model == HeadphoneModel::airpodsPro ? "airpodpro" : "airpod";
    // The 0 is a filler for an absent side; the returns below leave such a ring out.
    const Ring left{bud + ".left", info.left.value_or(0)};
    const Ring right{bud + ".right", info.right.value_or(0)};
    if (!info.left && !info.right) return {};
    if (!info.left) return {right};
    // Two equal levels read as one.
    if (!info.right || *info.left == *info.right) return {left};
    return {left, right};
}

// Falls back to the left level when no main level is known; none if both are absent.
std::optional<int> HeadphoneCardModel::mainRing(const HeadphoneInfo& info) {
    return info.main ? info.main : info.left;
}

QString HeadphoneCardModel::caseSymbolName(HeadphoneModel model) {
    switch (model) {
        case HeadphoneModel::airpods3:
            return "airpods.gen3.chargingcase.wireless.fill";
        case HeadphoneModel::airpods4:
            return "airpods.gen4.chargingcase.wireless.fill";
        case HeadphoneModel::airpodsPro:
            return "airpods.pro.chargingcase.wireless.fill";
        case HeadphoneModel::powerbeatsPro:
            return "beats.powerbeatspro.chargingcase.fill";
        case HeadphoneModel::fitPro:
            return "beats.fitpro.chargingcase.fill";
        // Models without a case symbol of their own, single-battery ones included, share the plain
        // AirPods case.
        default:
            return "airpods.chargingcase.wireless.fill";
    }
}

double HeadphoneCardModel::topInset(double notchHeight, bool hasNotch, bool isIsland,
                                    bool systemIsland) {
    // Tested first, so a system island gets the fixed inset even when a notch or island is also
    // reported.
    if (systemIsland) return 7;
    return hasNotch || isIsland ? notchHeight + 1 : 7;
}

// The bounds are inclusive: 10 is red, 11 and 20 are orange, 21 is green.
QColor HeadphoneCardModel::levelColor(int level) {
    if (level <= 10) return SystemColors::red();
    if (level <= 20) return SystemColors::orange();
    return SystemColors::green();
}

double HeadphoneCardModel::ringFraction(int level) {
    return std::clamp(level / 100.0, 0.0, 1.0);
}

double HeadphoneCardModel::topInset() const {
    // The pointer is a QPointer, so it is null before a state is set and also after the state is
    // destroyed.
    if (!m_state) return 7;
    return topInset(m_state->notchSize().height(), m_state->hasNotch(), m_state->isIsland(),
                    m_state->systemIsland());
}

bool HeadphoneCardModel::singleBattery() const {
    return HeadphoneModels::isSingleBattery(m_info.model);
}

QString HeadphoneCardModel::deviceSymbol() const {
    return HeadphoneModels::symbolName(m_info.model);
}

QString HeadphoneCardModel::model() const {
    return HeadphoneModels::caseName(m_info.model);
}

void HeadphoneCardModel::setInfo(const HeadphoneInfo& info) {
    // Without this check, assigning an unchanged value would make every bound property evaluate
    // again.
    if (info == m_info) return;
    m_info = info;
    emit changed();
}

void HeadphoneCardModel::setNotchState(NotchState* state) {
    if (state == m_state) return;
    m_state = state;
    emit changed();
}

void HeadphoneCardModel::setName(const QString& name) {
    HeadphoneInfo info = m_info;
    info.name = name;
    setInfo(info);
}

void HeadphoneCardModel::setModel(const QString& caseName) {
    HeadphoneInfo info = m_info;
    info.model =
        HeadphoneModels::fromCaseName(caseName).value_or(HeadphoneModel::genericHeadphones);
    setInfo(info);
}

void HeadphoneCardModel::setLeft(const QVariant& level) {
    setLevel(&HeadphoneInfo::left, level);
}
void HeadphoneCardModel::setRight(const QVariant& level) {
    setLevel(&HeadphoneInfo::right, level);
}
void HeadphoneCardModel::setChargingCase(const QVariant& level) {
    setLevel(&HeadphoneInfo::chargingCase, level);
}
void HeadphoneCardModel::setMain(const QVariant& level) {
    setLevel(&HeadphoneInfo::main, level);
}

// The member pointer selects which of the four levels to replace, so the level setters share one
// path through setInfo.
void HeadphoneCardModel::setLevel(std::optional<int> HeadphoneInfo::*field, const QVariant& level) {
    HeadphoneInfo info = m_info;
    info.*field = levelFromViews(level);
    setInfo(info);
}

QVariant HeadphoneCardModel::levelForViews(const std::optional<int>& level) {
    return level ? QVariant(*level) : QVariant();
}

std::optional<int> HeadphoneCardModel::levelFromViews(const QVariant& level) {
    bool ok = false;
    const int value = level.toInt(&ok);
    // Undefined, null and text that is not a number all become an absent level, while 0 stays a
    // real level.
    return level.isValid() && !level.isNull() && ok ? std::optional(value) : std::nullopt;
}

QVariantList HeadphoneCardModel::budRingsForViews() const {
    QVariantList rings;
    for (const Ring& ring : budRings(m_info))
        rings.append(QVariantMap{{"key", ring.key}, {"level", ring.level}});
    return rings;
}
