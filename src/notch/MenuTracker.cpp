/*
 * Keeps a set of open menus, fed by show and hide events from the application-wide filter and by
 * the signals of followed menus. Both routes end in setOpen().
 */
#include "notch/MenuTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include "platform/ServiceRegistry.h"

MenuTracker& MenuTracker::shared() {
    return ServiceRegistry::get<MenuTracker>();
}

MenuTracker::MenuTracker() {
    // The application object must exist before the tracker is first created.
    QCoreApplication::instance()->installEventFilter(this);
}

void MenuTracker::follow(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { setOpen(menu, true); });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { setOpen(menu, false); });
    // A host that says nothing more after an item was chosen has closed it.
    connect(menu, &QMenu::triggered, this, [this, menu] { setOpen(menu, false); });
    // A menu deleted while open would otherwise stay in the set and keep tracking() true.
    connect(menu, &QObject::destroyed, this, [this, menu] { setOpen(menu, false); });
}

bool MenuTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QMenu*>(watched))
        setOpen(watched, type == QEvent::Show);
    // Only observes; the event goes on to its receiver.
    return false;
}

void MenuTracker::setOpen(QObject* menu, bool open) {
    const bool before = tracking();
    if (open)
        m_open.insert(menu);
    else
        m_open.remove(menu);
    // Opening a second menu while one is open changes nothing for listeners.
    if (tracking() != before) emit trackingChanged();
}
