#pragma once

#include <QQuickView>
#include <memory>

#include "platform/ServiceRegistry.h"

// The one window of a kind (`Owner` names it) that the application keeps
// between shows. It is owned with the services, so it closes before the view
// engine and the services its view binds to.
template <class Owner>
class KeptWindow {
public:
    // nullptr until one is kept.
    static QQuickView* window() {
        return ServiceRegistry::exists<KeptWindow>()
                   ? ServiceRegistry::get<KeptWindow>().m_view.get()
                   : nullptr;
    }
    // Keeps `view`; a window kept before goes once its events are done.
    static void keep(QQuickView* view) {
        auto& slot = ServiceRegistry::get<KeptWindow>().m_view;
        if (slot) slot.release()->deleteLater();
        slot.reset(view);
    }

private:
    friend class ServiceRegistry;
    KeptWindow() = default;

    std::unique_ptr<QQuickView> m_view;
};
