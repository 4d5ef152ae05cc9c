#pragma once

#include <QList>
#include <QString>

// The pet's context menu: send it to the Dock application, or, while that
// does not run, a hint to start it.
namespace PetMenu {

struct Item {
    QString title;
    bool enabled = false;
    bool sends = false;  // choosing it sends the pet to the Dock
};

QList<Item> items(bool dockRunning);

}  // namespace PetMenu

class QMenu;

// Pops the menu up at the mouse; it deletes itself once closed.
QMenu* showPetContextMenu();
