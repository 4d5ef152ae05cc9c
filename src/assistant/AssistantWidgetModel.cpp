/*
 * Turns the shared assistant's state into the texts, symbols and flags the widget shows, and
 * passes the widget's presses back to the assistant. The getters read the assistant afresh on each
 * call and cache nothing. Its change signals all lead to the single `changed`, on which bindings
 * read again, so the outcome of a press returns by that path. The one piece of state kept here is
 * the brief copy confirmation, which has a signal of its own.
 */
#include "assistant/AssistantWidgetModel.h"

#include "assistant/AssistantModel.h"
#include "core/Accent.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// In seconds.
constexpr double kCopiedFor = 1.2;

struct ActionLook {
    const char* symbol;
    const char* label;
};

// In the order of the actions.
const ActionLook kActions[] = {{"text.append", "Streść"},
                               {"checkmark.seal", "Popraw"},
                               {"lightbulb", "Wyjaśnij"},
                               {"character.bubble", "Przetłumacz"}};

AssistantModel& model() {
    return AssistantModel::shared();
}

}  // namespace

AssistantWidgetModel::AssistantWidgetModel(QObject* parent) : QObject(parent) {
    AssistantModel& assistant = model();
    // One signal serves them all because a getter may combine several fields: panel() alone reads
    // the message, the result and the busy flag. A getter that reads a further field needs that
    // field's signal in this list, or its binding goes stale.
    for (auto signal : {&AssistantModel::textChanged, &AssistantModel::originChanged,
                        &AssistantModel::resultChanged, &AssistantModel::busyChanged,
                        &AssistantModel::messageChanged, &AssistantModel::lastActionChanged,
                        &AssistantModel::targetChanged, &AssistantModel::translationRequestChanged})
        connect(&assistant, signal, this, &AssistantWidgetModel::changed);
}

QString AssistantWidgetModel::originSymbol() const {
    switch (model().origin().kind) {
        case AssistantModel::Origin::Kind::File:
            return "doc.text";
        case AssistantModel::Origin::Kind::Selection:
            return "selection.pin.in.out";
        // Leaves the switch for the shared fallback below; with no default case, a compiler can
        // warn about a kind that is not handled.
        case AssistantModel::Origin::Kind::Clipboard:
            break;
    }
    return "doc.on.clipboard";
}

QString AssistantWidgetModel::originLabel() const {
    const AssistantModel::Origin origin = model().origin();
    switch (origin.kind) {
        case AssistantModel::Origin::Kind::File:
            return origin.fileName;
        case AssistantModel::Origin::Kind::Selection:
            return "Zaznaczony tekst";
        case AssistantModel::Origin::Kind::Clipboard:
            break;
    }
    return "Ze schowka";
}

bool AssistantWidgetModel::clearShown() const {
    return !model().text().isEmpty() || !model().result().isEmpty() || !model().message().isEmpty();
}

QString AssistantWidgetModel::text() const {
    return model().text();
}

QVariantList AssistantWidgetModel::actions() const {
    QVariantList list;
    // The index is cast to the action, so row 0, "Streść", gets the raw name of the action valued
    // 0. A row out of order would put its label on another action.
    for (int i = 0; i < int(std::size(kActions)); ++i)
        list.append(QVariantMap{{"action", AssistantModel::rawName(AssistantModel::Action(i))},
                                {"symbol", kActions[i].symbol},
                                {"label", kActions[i].label}});
    return list;
}

QString AssistantWidgetModel::selectedAction() const {
    const auto action = model().lastAction();
    return action ? AssistantModel::rawName(*action) : QString();
}

// The order of the checks sets the priority: a message hides a result, and a result hides the busy
// state. An answer that is already partly there while the model still works therefore shows as
// Result, not Busy.
AssistantWidgetModel::Panel AssistantWidgetModel::panel() const {
    if (!model().message().isEmpty()) return Panel::Message;
    if (!model().result().isEmpty()) return Panel::Result;
    return model().busy() ? Panel::Busy : Panel::Idle;
}

QString AssistantWidgetModel::message() const {
    return model().message();
}

QString AssistantWidgetModel::result() const {
    return model().result();
}

bool AssistantWidgetModel::languageShown() const {
    // An empty last action compares unequal to Translate, so then only a missing result shows the
    // language.
    return model().lastAction() == AssistantModel::Action::Translate || model().result().isEmpty();
}

QString AssistantWidgetModel::languageLabel() const {
    const auto request = model().translationRequest();
    // The target can change after a translation was requested. With a request into "en" and the
    // target now "de", the label stays "→ EN" while that result shows and reads "→ DE" once it is
    // gone. Testing `request` here also guards its use in the next line.
    const bool translated = model().lastAction() == AssistantModel::Action::Translate &&
                            !model().result().isEmpty() && request;
    const QString code = translated ? request->target : model().target();
    // Two letters stand for the whole code: "zh-Hans" becomes "ZH".
    return "→ " + code.left(2).toUpper();
}

bool AssistantWidgetModel::copyShown() const {
    return !model().result().isEmpty();
}

QColor AssistantWidgetModel::accent() const {
    return Accent::accentColor();
}

void AssistantWidgetModel::capture() {
    model().capture();
}

void AssistantWidgetModel::paste() {
    model().takeClipboard();
}

void AssistantWidgetModel::clear() {
    model().clear();
}

void AssistantWidgetModel::run(const QString& action) {
    // A name that matches no action runs nothing.
    if (const auto chosen = AssistantModel::action(action)) model().run(*chosen);
}

void AssistantWidgetModel::cycleTarget() {
    model().cycleTarget();
}

void AssistantWidgetModel::copy() {
    model().copyResult();
    setCopied(true);
    // Each press ends its own confirmation.
    Platform::get<Clock>().after(kCopiedFor, this, [this] { setCopied(false); });
}

void AssistantWidgetModel::setCopied(bool copied) {
    if (m_copied == copied) return;
    m_copied = copied;
    emit copiedChanged();
}
