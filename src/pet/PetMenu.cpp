/*
 * Builds the pet's context menu from a plain list of items, then shows it as a popup that calls
 * sendPetToDock() when the sending item is chosen.
 */
#include "pet/PetMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "core/PanelMenuLook.h"
#include "pet/PetDockBridge.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"

QList<PetMenu::Item> PetMenu::items(bool dockRunning) {
    QList<Item> list{
        {QCoreApplication::translate("PetMenu", "Wyślij do Wharfkin"), dockRunning, true}};
    if (!dockRunning)
        list << Item{QCoreApplication::translate("PetMenu", "Uruchom Wharfkin"), false, false};
    return list;
}

QMenu* showPetContextMenu() {
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    PanelMenuLook::dress(menu);
    // Whether the Dock application runs is asked once here, so an open menu keeps the state it
    // opened with.
    for (const PetMenu::Item& item : PetMenu::items(PetDockBridge::isDockAppRunning())) {
        QAction* action = menu->addAction(item.title);
        action->setEnabled(item.enabled);
        if (item.sends) QObject::connect(action, &QAction::triggered, [] { sendPetToDock(); });
    }
    menu->popup(Platform::get<Mouse>().location().toPoint());
    return menu;
}
