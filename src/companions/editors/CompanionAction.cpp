/*
 * Finds companion actions by id across the pages of a table and builds the help text of one.
 */
#include "companions/editors/CompanionAction.h"

QList<CompanionAction> actionsForIDs(const QStringList& ids, const CompanionActionPages& table) {
    QList<CompanionAction> picked;
    // The result keeps the order of `ids`; the first page holding an id wins, and an id on no page
    // is left out.
    for (const QString& id : ids) {
        for (const auto& page : table) {
            const auto it = std::find_if(page.begin(), page.end(),
                                         [&id](const CompanionAction& a) { return a.id == id; });
            if (it == page.end()) continue;
            picked.append(*it);
            break;
        }
    }
    return picked;
}

QString helpTag(const CompanionAction& action) {
    return action.title + " (" + action.hint + ")";
}
