/*
 * Recognises an application by its id or window class and fits the command table to its shortcuts.
 */
#include "companions/common/CompanionPeer.h"

#include "platform/Workspace.h"

CompanionPeer CompanionPeer::desktop(QString name, QStringList windowClasses, QString launchId) {
    CompanionPeer peer;
    peer.name = std::move(name);
    // Must come before launchId is moved from below, or the id would be lost.
    peer.ids = {launchId};
    peer.windowClasses = std::move(windowClasses);
    peer.launchId = std::move(launchId);
    return peer;
}

bool CompanionPeer::matches(const RunningApplication& app) const {
    // The empty checks matter: a peer made with an empty launchId has an empty string among its
    // ids, which would match an application without an id.
    if (!app.bundleId.isEmpty() && ids.contains(app.bundleId)) return true;
    if (!app.windowClass.isEmpty() && windowClasses.contains(app.windowClass, Qt::CaseInsensitive))
        return true;
    return !app.windowInstance.isEmpty() &&
           windowClasses.contains(app.windowInstance, Qt::CaseInsensitive);
}

CompanionActionPages CompanionPeer::actions(const CompanionActionPages& table) const {
    if (shortcuts.isEmpty()) return table;
    CompanionActionPages pages = table;
    for (auto& page : pages)
        for (CompanionAction& action : page) {
            const auto it = shortcuts.constFind(action.id);
            if (it == shortcuts.constEnd()) {
                action.available = false;
                action.hint = QString();
                continue;
            }
            // Availability is left as the table has it; a shortcut here does not switch on a
            // command the table marks unavailable.
            action.key = it->key;
            action.flags = it->flags;
            action.hint = it->hint;
        }
    return pages;
}
