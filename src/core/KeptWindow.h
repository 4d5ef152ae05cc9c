#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "core/HoverTargetsTrim.h"
#include "platform/ServiceRegistry.h"

// The one window of a kind (`Owner` names it) that the application shows. It
// is kept only while it shows: once closed it goes, with its whole view, and
// the next show makes a new one. What a reopened window shows again is
// remembered when it closes: the properties of its view's root object that
// the owner named, and where the window stood.
//
// It is owned with the services, so it closes before the view engine and the
// services its view binds to.
template <class Owner>
class KeptWindow {
public:
    // nullptr while none shows.
    static QQuickView* window() {
        return ServiceRegistry::exists<KeptWindow>()
                   ? ServiceRegistry::get<KeptWindow>().m_view.get()
                   : nullptr;
    }

    // Keeps `view` until it closes, and remembers then the root's properties
    // named in `remembered`. A window kept before goes once its events are
    // done.
    static void keep(QQuickView* view, const QStringList& remembered = {}) {
        auto& kept = ServiceRegistry::get<KeptWindow>();
        kept.drop();
        kept.m_view.reset(view);
        HoverTargetsTrim::follow(view);
        kept.m_closed = QObject::connect(view, &QWindow::visibleChanged, view,
                                         [&kept, view, remembered](bool visible) {
                                             if (!visible && kept.m_view.get() == view)
                                                 kept.closed(remembered);
                                         });
    }

    // What the last window to close remembered: the next one's initial
    // properties.
    static QVariantMap remembered() { return ServiceRegistry::get<KeptWindow>().m_remembered; }
    // Where the last window to close stood; none before the first close.
    static std::optional<QPoint> lastPosition() {
        return ServiceRegistry::get<KeptWindow>().m_position;
    }

    ~KeptWindow() {
        // Gone with the services: a window still showing closes without
        // being remembered.
        QObject::disconnect(m_closed);
    }

private:
    friend class ServiceRegistry;
    KeptWindow() = default;

    void closed(const QStringList& remembered) {
        if (QQuickItem* root = m_view->rootObject())
            for (const QString& name : remembered)
                m_remembered[name] = root->property(name.toUtf8().constData());
        m_position = m_view->position();
        drop();
    }

    // The view goes once the events under way, which may still reach it,
    // are done.
    void drop() {
        QObject::disconnect(m_closed);
        if (m_view) m_view.release()->deleteLater();
    }

    std::unique_ptr<QQuickView> m_view;
    QMetaObject::Connection m_closed;
    QVariantMap m_remembered;
    std::optional<QPoint> m_position;
};
