#include "settings/SettingsWindow.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include "core/ActivationPolicy.h"
#include "core/KeptWindow.h"
#include "core/ViewEngine.h"
#include "settings/SettingsViewModel.h"

namespace {

constexpr QSize kSize(660, 520);

QQuickView* makeWindow() {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle("Ustawienia");
    view->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    view->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(ViewEngine::viewUrl("SettingsView.qml"));
    view->setMinimumSize(kSize);
    view->setMaximumSize(kSize);
    view->resize(kSize);
    ActivationPolicy::shared().holdWhileVisible(view);
    return view;
}

}  // namespace

void SettingsWindow::show() {
    if (!window()) KeptWindow<SettingsWindow>::keep(makeWindow());
    QQuickView* settingsWindow = window();
    if (!settingsWindow->isVisible()) {
        // A change made elsewhere since the window last showed.
        if (QQuickItem* root = settingsWindow->rootObject())
            if (auto* model = root->property("view").value<SettingsViewModel*>())
                model->refreshLaunchAtLogin();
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
