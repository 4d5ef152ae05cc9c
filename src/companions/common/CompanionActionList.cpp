/*
 * Turns commands into maps for the views; key code and modifiers are left out, and the help text
 * is built from the action's availability at the time of the call.
 */
#include "companions/common/CompanionActionList.h"

#include <QVariantMap>

QVariantList toVariantList(const QList<CompanionAction>& actions) {
    QVariantList list;
    for (const CompanionAction& action : actions)
        list.append(QVariantMap{{"id", action.id},
                                {"title", action.title},
                                {"icon", action.icon},
                                {"hint", action.hint},
                                {"help", helpTag(action)},
                                {"available", action.available}});
    return list;
}
