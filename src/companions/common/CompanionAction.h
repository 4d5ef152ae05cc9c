#pragma once

#include <QList>
#include <QString>
#include <utility>

// One command of a companion's command table: a button that types the
// application's own shortcut.
struct CompanionAction {
    QString id;         // unique within its table; other companions prefix theirs
    QString title;      // the button's label
    QString icon;       // system symbol name
    quint16 key = 0;    // logical key code of the main key
    quint64 flags = 0;  // modifier mask held with it
    QString hint;       // the shortcut as the user reads it
    // The command works on the timeline, which gets the keyboard focus first.
    bool timeline = false;
    // The application in use has a shortcut for it; a command without one is
    // shown and never sent.
    bool available = true;

    bool operator==(const CompanionAction&) const = default;
};

// Pages of commands, each a list.
using CompanionActionPages = QList<QList<CompanionAction>>;

// The actions of the ids in their order: an id that names no action adds
// nothing, a repeated id adds its action again.
QList<CompanionAction> actionsForIDs(const QStringList& ids, const CompanionActionPages& table);

// The two sides of an ear bar: `first` then `second`, the left taking half,
// rounded up, and one more of an even count when `extra` is set.
std::pair<QList<CompanionAction>, QList<CompanionAction>> splitInTwoRows(
    const QList<CompanionAction>& first, const QList<CompanionAction>& second, bool extra);

// The tooltip of a command button: "Title (hint)"; a command without a
// shortcut says why it is dimmed, or only its title when it is not.
QString helpTag(const CompanionAction& action);
