/*
 * Turns the activity now shown in the notch into properties for QML. Nothing is cached: each
 * getter fetches the activity again and falls back to an empty or neutral value when there is
 * none. One shared signal, changed, makes bindings re-read all properties.
 */
#include "views/ActivityViewModel.h"

#include <algorithm>
#include <cmath>

#include "activities/ActivityCenter.h"
#include "notch/NotchInputs.h"
#include "widgets/PomodoroService.h"

ActivityViewModel::ActivityViewModel(QObject* parent) : QObject(parent) {
    connect(&ActivityCenter::shared(), &ActivityCenter::currentChanged, this,
            &ActivityViewModel::changed);
    // The focus timer's activity follows its phase and time.
    for (auto signal : {&PomodoroService::phaseChanged, &PomodoroService::remainingChanged,
                        &PomodoroService::runningChanged})
        connect(&PomodoroService::shared(), signal, this, &ActivityViewModel::changed);
}

// The order decides when several payloads are set: with a screenshot and a drive, the screenshot
// card wins.
QString ActivityViewModel::cardFor(const Activity& activity) {
    if (activity.exportItem) return QStringLiteral("export");
    if (activity.screenshot) return QStringLiteral("screenshot");
    if (activity.device) return QStringLiteral("device");
    if (activity.drive) return QStringLiteral("drive");
    if (activity.headphones) return QStringLiteral("headphones");
    return {};
}

QVariantMap ActivityViewModel::cardInputs(const Activity& activity) {
    // A missing reading becomes an invalid QVariant, so the card can tell an unknown battery level
    // from a level of 0.
    const auto level = [](const std::optional<int>& value) {
        return value ? QVariant(*value) : QVariant();
    };
    // Choosing through cardFor keeps card and inputs in agreement, and a named card guarantees
    // that its optional payload is set, so the dereferences below are valid.
    const QString card = cardFor(activity);
    if (card == "device") {
        const DeviceInfo& device = *activity.device;
        return {{"name", device.name},
                {"vendor", device.vendor},
                {"category", DeviceInfo::rawName(device.category)},
                {"detail", device.detail ? QVariant(*device.detail) : QVariant()},
                {"connected", device.connected}};
    }
    if (card == "headphones") {
        const HeadphoneInfo& info = *activity.headphones;
        return {{"name", info.name},
                {"model", HeadphoneModels::caseName(info.model)},
                {"leftLevel", level(info.left)},
                {"rightLevel", level(info.right)},
                {"caseLevel", level(info.chargingCase)},
                {"mainLevel", level(info.main)},
                {"connected", activity.connected}};
    }
    if (card == "drive") return {{"drive", QVariant::fromValue(*activity.drive)}};
    if (card == "export") return {{"original", QVariant::fromValue(*activity.exportItem)}};
    if (card == "screenshot")
        return {{"url", activity.screenshot->url},
                {"image", activity.screenshot->image},
                {"count", activity.screenshot->count}};
    return {};
}

// An empty value leaves the bar 64 wide; a text such as "45%" narrows it to 46.
double ActivityViewModel::levelBarWidth(const QString& value) {
    return value.isEmpty() ? 64 : 46;
}

void ActivityViewModel::setNotchState(NotchState* state) {
    // Setting the same state again emits nothing, which spares the bindings a needless update.
    if (m_state == state) return;
    m_state = state;
    emit changed();
}

std::optional<Activity> ActivityViewModel::activity() const {
    return NotchInputs::shownActivity();
}

QString ActivityViewModel::card() const {
    const auto a = activity();
    return a ? cardFor(*a) : QString();
}

QVariantMap ActivityViewModel::cardInputs() const {
    const auto a = activity();
    return a ? cardInputs(*a) : QVariantMap();
}

QString ActivityViewModel::icon() const {
    const auto a = activity();
    return a ? a->icon : QString();
}

QString ActivityViewModel::listeningSymbol() const {
    const auto a = activity();
    return a && a->listening ? HeadphoneModels::symbolName(*a->listening) : QString();
}

QString ActivityViewModel::title() const {
    const auto a = activity();
    return a ? a->title : QString();
}

QString ActivityViewModel::value() const {
    const auto a = activity();
    return a ? a->value : QString();
}

QColor ActivityViewModel::tint() const {
    const auto a = activity();
    return a ? a->tint : QColor();
}

double ActivityViewModel::titleMinimumScale() const {
    const auto a = activity();
    // Only a listening-mode title may shrink, down to 70 % of its size; others keep full size.
    return a && a->listening ? 0.7 : 1.0;
}

// Only a camera housing hides what lies behind it: the island this desktop
// draws is the pill's own black, and the title may pass over it.
double ActivityViewModel::cutOutSpacer() const {
    // valueFillsSide() is true only with a state set, so m_state is not null when its width is
    // read.
    return valueFillsSide() ? m_state->notchSize().width() : 0;
}

bool ActivityViewModel::valueFillsSide() const {
    // m_state is a QPointer and turns null when the state is destroyed; the answer is then false.
    return m_state && m_state->hasNotch() && !m_state->isIsland();
}

ActivityViewModel::ValueKind ActivityViewModel::valueKind() const {
    const auto a = activity();
    // Listening is tested first, so an activity that also has a level shows the symbol and not the
    // bar.
    if (a && a->listening) return ValueKind::Listening;
    if (a && a->level) return ValueKind::Level;
    return ValueKind::Text;
}

QColor ActivityViewModel::valueColor() const {
    switch (valueKind()) {
        case ValueKind::Listening:
            return QColor::fromRgbF(1, 1, 1, 0.75);
        case ValueKind::Level:
            return QColor::fromRgbF(1, 1, 1, 0.85);
        case ValueKind::Text:
            return tint();
    }
    // Reached only for a value outside the enum; it gives every path a return value.
    return tint();
}

double ActivityViewModel::level() const {
    const auto a = activity();
    // NaN has to be caught before the clamp: its comparisons are all false, so std::clamp would
    // pass it through.
    if (!a || !a->level || std::isnan(*a->level)) return 0;
    // A level of 1.3 gives 1 and -0.2 gives 0, so the bar cannot outgrow its track.
    return std::clamp<double>(*a->level, 0, 1);
}
