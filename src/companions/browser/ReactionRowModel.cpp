/*
 * Joins the shared reactions service and the browser bridge into what the row's views show, with
 * no state of its own. One signal, changed, serves both properties, because showing depends on the
 * service's open flag as well as on the bridge's site. The invokable toggle and the static press
 * end in the same toggleRow, and views learn of the new state through the service's signal.
 */
#include "companions/browser/ReactionRowModel.h"

#include <QVariantMap>
#include <iterator>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/FacebookReactions.h"

namespace {

using Reaction = FacebookReactions::Reaction;

// In the order of FacebookReactions::allReactions.
constexpr const char* kEmoji[] = {
    "\U0001F44D",    // thumbs up
    "\u2764\uFE0F",  // red heart
    "\U0001F970",    // smiling face with hearts
    "\U0001F606",    // grinning squinting face
    "\U0001F62E",    // face with open mouth
    "\U0001F622",    // crying face
    "\U0001F621",    // pouting face
};
// Emoji and reactions are paired by index; this catches a missing or extra entry, but not a wrong
// order.
static_assert(std::size(kEmoji) == FacebookReactions::allReactions.size());

void toggleRow() {
    FacebookReactions& reactions = FacebookReactions::shared();
    reactions.setOpen(!reactions.open());
    // Comes after setOpen because it goes by the state the row has just taken.
    reactions.armAutoClose();
}

}  // namespace

ReactionRowModel::ReactionRowModel(QObject* parent) : QObject(parent) {
    FacebookReactions& reactions = FacebookReactions::shared();
    connect(&reactions, &FacebookReactions::openChanged, this, &ReactionRowModel::changed);
    connect(&reactions, &FacebookReactions::statusChanged, this, &ReactionRowModel::changed);
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this,
            &ReactionRowModel::changed);
}

QVariantList ReactionRowModel::reactions() {
    QVariantList list;
    for (std::size_t i = 0; i < FacebookReactions::allReactions.size(); ++i) {
        const Reaction reaction = FacebookReactions::allReactions[i];
        list.append(QVariantMap{{"id", FacebookReactions::id(reaction)},
                                {"emoji", QString::fromUtf8(kEmoji[i])},
                                {"title", FacebookReactions::label(reaction)}});
    }
    return list;
}

// Only reads the flag, so an open row hides while another site is in front and shows again on
// return unless it was closed meanwhile.
bool ReactionRowModel::showing() const {
    return FacebookReactions::shared().open() &&
           BrowserBridge::shared().pageSite() == BrowserBridge::Site::Facebook;
}

QString ReactionRowModel::status() const {
    return FacebookReactions::shared().statusText();
}

void ReactionRowModel::toggle() {
    toggleRow();
}

void ReactionRowModel::react(const QString& id) {
    FacebookReactions::shared().react(id);
}

void ReactionRowModel::press(const QString& id) {
    if (id == u"fb.like") {
        toggleRow();
        return;
    }
    BrowserBridge::shared().performCommand(id);
}
