#include "settings/SettingsWindow.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>

#include "views/ViewEngine.h"

void SettingsWindow::show() {
    static QQuickView* window = [] {
        auto* view = new QQuickView(ViewEngine::shared(), nullptr);
        view->setTitle("Ustawienia");
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setInitialProperties({{"name", "settings"}});
        view->setSource(ViewEngine::viewUrl("Placeholder.qml"));
        view->resize(660, 520);
        return view;
    }();
    if (!window->isVisible()) {
        const QRect screen = (window->screen() ? window->screen() : QGuiApplication::primaryScreen())
                                 ->availableGeometry();
        window->setPosition(screen.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->raise();
    window->requestActivate();
}
