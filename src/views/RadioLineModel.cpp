/*
 * Derives the radio's one-line text, its colour and the collapsed layout from the shared radio,
 * the accent and an optional notch state. The getters read these sources anew each time, and the
 * radio and accent signals are passed on as the single signal that all properties share. The
 * static functions hold the rules, and the members feed them the current values.
 */
#include "views/RadioLineModel.h"

#include <algorithm>

#include "core/Accent.h"
#include "media/RadioService.h"
#include "notch/NotchSizes.h"

RadioLineModel::RadioLineModel(QObject* parent) : QObject(parent) {
    RadioService* radio = &RadioService::shared();
    for (auto signal : {&RadioService::currentChanged, &RadioService::playingChanged,
                        &RadioService::bufferingChanged, &RadioService::nowPlayingChanged,
                        &RadioService::artworkChanged})
        connect(radio, signal, this, &RadioLineModel::changed);
    connect(&Accent::shared(), &Accent::changed, this, &RadioLineModel::changed);
}

RadioLineModel::Geometry RadioLineModel::collapsedGeometry(const NotchState* state) {
    // With neither notch nor island there is no cut-out to measure against, so fixed sizes apply.
    if (!state || !(state->hasNotch() || state->isIsland())) return {26, 14, 30};
    const double h = state->systemIsland() ? 6 : state->notchSize().height();
    const double width = NotchSizes(*state).collapsedSize(NotchState::CollapsedMode::Radio).width();
    // The icon leaves 12 of the height free but never drops below 14: a height of 32 gives 20, a
    // height of 6 gives 14. The width beyond the cut-out is split between both sides, so 300
    // around 180 leaves 60 each.
    return {h, std::max(h - 12, 14.0), (width - state->notchSize().width()) / 2};
}

QString RadioLineModel::streamLine(const std::optional<RadioStation>& current, bool buffering,
                                   const QString& nowPlaying) {
    if (!current) return {};
    const QString separator = QStringLiteral("  \u00b7  ");
    // While buffering, the notice takes the title's place even if a title is set.
    if (buffering) return current->name + separator + tr("Łączenie…");
    if (nowPlaying.isEmpty()) return current->name;
    return current->name + separator + nowPlaying;
}

QColor RadioLineModel::textColor(const QColor& accent) {
    const QColor rgb = accent.isValid() ? accent.toRgb() : QColor(Qt::green);
    // Covers 45 % of the distance to 1: a component of 0 becomes 0.45, and 1 stays 1.
    const auto towardsWhite = [](float c) { return c + (1.0f - c) * 0.45f; };
    return QColor::fromRgbF(towardsWhite(rgb.redF()), towardsWhite(rgb.greenF()),
                            towardsWhite(rgb.blueF()));
}

QString RadioLineModel::streamLine() const {
    const RadioService& radio = RadioService::shared();
    return streamLine(radio.current(), radio.buffering(), radio.nowPlaying());
}

QColor RadioLineModel::textColor() const {
    return textColor(Accent::shared().color());
}

bool RadioLineModel::playing() const {
    return RadioService::shared().playing();
}

QImage RadioLineModel::artwork() const {
    return RadioService::shared().artwork().value_or(QImage());
}

void RadioLineModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit changed();
}
