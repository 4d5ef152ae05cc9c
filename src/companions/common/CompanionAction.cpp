/*
 * Looks up commands, shares them between two rows and words their tooltips, all on copies.
 */
#include "companions/common/CompanionAction.h"

QList<CompanionAction> actionsForIDs(const QStringList& ids, const CompanionActionPages& table) {
    QList<CompanionAction> picked;
    for (const QString& id : ids) {
        // The first page that holds the id wins, so one id never adds two actions.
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

std::pair<QList<CompanionAction>, QList<CompanionAction>> splitInTwoRows(
    const QList<CompanionAction>& first, const QList<CompanionAction>& second, bool extra) {
    const QList<CompanionAction> all = first + second;
    // 5 actions give (5+0+1)/2 = 3 left and 2 right; 4 with extra give (4+1+1)/2 = 3 and 1. An
    // empty list with extra would give 1, which the minimum brings back to 0.
    const qsizetype left = std::min(all.size(), (all.size() + (extra ? 1 : 0) + 1) / 2);
    return {all.first(left), all.sliced(left)};
}

QString helpTag(const CompanionAction& action) {
    if (!action.available) return action.title + " — brak skrótu w tym programie";
    if (action.hint.isEmpty()) return action.title;
    return action.title + " (" + action.hint + ")";
}
