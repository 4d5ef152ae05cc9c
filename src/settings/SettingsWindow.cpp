#include "settings/SettingsWindow.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>

#include "core/ActivationPolicy.h"
#include "views/KeptWindow.h"
#include "views/ViewEngine.h"

namespace {

QQuickView* makeWindow() {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle("Ustawienia");
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    // The look page with the notch themes.
    view->setSource(ViewEngine::viewUrl("SettingsLookPage.qml"));
    view->resize(660, 520);
    ActivationPolicy::shared().holdWhileVisible(view);
    return view;
}

}  // namespace

void SettingsWindow::show() {
    if (!window()) KeptWindow<SettingsWindow>::keep(makeWindow());
    QQuickView* settingsWindow = window();
    if (!settingsWindow->isVisible()) {
        const QScreen* screen =
            settingsWindow->screen() ? settingsWindow->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        settingsWindow->setPosition(
            area.center() - QPoint(settingsWindow->width() / 2, settingsWindow->height() / 2));
    }
    settingsWindow->show();
    settingsWindow->raise();
    settingsWindow->requestActivate();
}

QQuickView* SettingsWindow::window() {
    return KeptWindow<SettingsWindow>::window();
}
