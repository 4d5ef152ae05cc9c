#include "notch/MenuTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

#include "platform/ServiceRegistry.h"

MenuTracker& MenuTracker::shared() {
    return ServiceRegistry::get<MenuTracker>();
}

MenuTracker::MenuTracker() {
    QCoreApplication::instance()->installEventFilter(this);
}

bool MenuTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QMenu*>(watched)) {
        const bool before = tracking();
        m_openMenus = std::max(0, m_openMenus + (type == QEvent::Show ? 1 : -1));
        if (tracking() != before) emit trackingChanged();
    }
    return false;
}
