/*
 * Feeds the idle notch's QML row with properties that hold little of their own: mood and badge
 * values are read from the shared PetModel on each call, the drop values from PetMotion, the kind
 * from the settings. The constructor passes the change signals of those sources on, so a binding
 * rereads its getter when one fires. setShown starts and stops PetModel, and openMenu keeps track
 * of one context menu at a time.
 */
#include "pet/CollapsedPet.h"

#include <QFont>
#include <QMenu>

#include "core/Accent.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "pet/PetMenu.h"
#include "pet/PetModel.h"
#include "pet/PetMotion.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

constexpr double kUnitWithoutNotch = 22;

}  // namespace

CollapsedPet::CollapsedPet(QObject* parent) : QObject(parent) {
    // The badge colour follows the mood but has its own notify signal, so a mood change must emit
    // both; without the second the badge would keep the previous mood's colour.
    connect(&PetModel::shared(), &PetModel::moodChanged, this, [this] {
        emit moodChanged();
        emit badgeColorChanged();
    });
    connect(&PetMotion::shared(), &PetMotion::dropChanged, this, &CollapsedPet::dropChanged);
    // Needed for the dancing badge, whose colour is the accent and can change while the mood stays
    // the same.
    connect(&Accent::shared(), &Accent::changed, this, &CollapsedPet::badgeColorChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (key == Settings::petKind.key()) emit kindChanged();
            });
}

CollapsedPet::~CollapsedPet() {
    // Gives back the start of a row destroyed while shown; if it is already hidden, the guard in
    // setShown prevents a second stop.
    setShown(false);
}

void CollapsedPet::setNotchState(NotchState* state) {
    if (state == m_state) return;
    m_state = state;
    emit notchStateChanged();
}

void CollapsedPet::setShown(bool shown) {
    // Pairs each start with one stop, however often QML writes the same value.
    if (shown == m_shown) return;
    m_shown = shown;
    if (shown)
        PetModel::shared().start();
    else
        PetModel::shared().stop();
    emit shownChanged();
}

double CollapsedPet::unit(const NotchState* state) {
    // A notch or island 32 high gives squares of 24; without either, or with no state, the fixed
    // 22 applies.
    if (state && (state->hasNotch() || state->isIsland())) return state->notchSize().height() - 8;
    return kUnitWithoutNotch;
}

double CollapsedPet::padding(const NotchState* state) {
    // An island takes its unit from the notch height but, unless hasNotch also holds, gets the
    // padding of 8.
    return state && state->hasNotch() ? 10 : 8;
}

QString CollapsedPet::kind() const {
    // Converting to the enum and back lets only known names reach QML: a stored "dog" comes out as
    // "fox".
    const auto kind = NotchPet::kindFromRawValue(Settings::petKind.value());
    return NotchPet::rawValue(kind.value_or(NotchPet::Kind::Fox));
}

QString CollapsedPet::mood() const {
    return PetModel::shared().moodName();
}

QString CollapsedPet::caption(NotchPet::Mood mood) {
    using M = NotchPet::Mood;
    switch (mood) {
        case M::Awake:
            return tr("Zwierzak się rozgląda");
        case M::Sleeping:
            return tr("Zwierzak śpi");
        case M::Hot:
            return tr("Procesor pracuje – zwierzakowi jest gorąco");
        case M::Dancing:
            return tr("Zwierzak tańczy do muzyki");
        case M::Hiding:
            return tr("Bateria się kończy – zwierzak się chowa");
        case M::Watching:
            return tr("Zwierzak ogląda z Tobą film");
        case M::Typing:
            return tr("Zwierzak pisze razem z Tobą");
        case M::Coffee:
            return tr("Zwierzak pije poranną kawę");
    }
    return {};
}

QString CollapsedPet::caption() const {
    return caption(PetModel::shared().mood());
}

CollapsedPet::Badge CollapsedPet::badge(NotchPet::Mood mood) {
    using M = NotchPet::Mood;
    // Fields go in the order symbol, text, fontSize, weight, and each mood fills just one of the
    // first two, leaving the other empty.
    switch (mood) {
        case M::Awake:
            return {"pawprint.fill", {}, 9, QFont::Normal};
        case M::Sleeping:
            return {{}, "z z", 9, QFont::ExtraBold};
        case M::Hot:
            return {"thermometer.high", {}, 11, QFont::DemiBold};
        case M::Dancing:
            return {"music.note", {}, 11, QFont::DemiBold};
        case M::Hiding:
            return {"battery.25percent", {}, 11, QFont::DemiBold};
        case M::Watching:
            return {{}, QStringLiteral("🍿"), 11, QFont::Normal};
        case M::Typing:
            return {"keyboard", {}, 10, QFont::DemiBold};
        case M::Coffee:
            return {{}, QStringLiteral("☕️"), 11, QFont::Normal};
    }
    return {};
}

QColor CollapsedPet::badgeColor(NotchPet::Mood mood) {
    using M = NotchPet::Mood;
    switch (mood) {
        case M::Awake:
            return QColor::fromRgbF(0.95f, 0.55f, 0.2f, 0.7f);
        case M::Sleeping:
            return SystemColors::withAlpha(SystemColors::white(), 0.55);
        case M::Hot:
            return SystemColors::orange();
        case M::Dancing:
            return Accent::shared().color();
        case M::Hiding:
            return SystemColors::red();
        case M::Typing:
            return SystemColors::withAlpha(SystemColors::white(), 0.7);
        case M::Watching:
        case M::Coffee:
            return SystemColors::white();  // the emoji keep their own colours
    }
    return {};
}

QString CollapsedPet::badgeSymbol() const {
    return badge(PetModel::shared().mood()).symbol;
}

QString CollapsedPet::badgeText() const {
    return badge(PetModel::shared().mood()).text;
}

double CollapsedPet::badgeFontSize() const {
    return badge(PetModel::shared().mood()).fontSize;
}

int CollapsedPet::badgeWeight() const {
    return badge(PetModel::shared().mood()).weight;
}

QColor CollapsedPet::badgeColor() const {
    return badgeColor(PetModel::shared().mood());
}

double CollapsedPet::drop() const {
    return PetMotion::shared().drop();
}

int CollapsedPet::dropDurationMs() const {
    return PetMotion::shared().durationMs();
}

QEasingCurve CollapsedPet::dropEasing() const {
    return PetMotion::shared().easing();
}

bool CollapsedPet::menuOpen() const {
    return !m_menu.isNull();
}

void CollapsedPet::openMenu() {
    if (m_menu) return;
    m_menu = showPetContextMenu();
    // Closed by a choice, a click elsewhere or Escape, it is deleted later.
    connect(m_menu, &QMenu::aboutToHide, this, [this] {
        // Cleared before the signal so that menuOpen already reads false in its handlers, and so
        // the next click can open a new menu even if the old one is not deleted yet.
        m_menu.clear();
        emit menuOpenChanged();
    });
    emit menuOpenChanged();
}
