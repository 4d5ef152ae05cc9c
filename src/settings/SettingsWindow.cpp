#include "settings/SettingsWindow.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include "core/ActivationPolicy.h"
#include "core/AppIcon.h"
#include "core/KeptWindow.h"
#include "core/ViewEngine.h"
#include "core/WindowRoom.h"

namespace {

constexpr QSize kSize(660, 520);

using Kept = KeptWindow<SettingsWindow>;

// Leaves the field being typed into when the window closes, as a click
// elsewhere would, so that the field stores what was typed before its view
// goes.
class LeaveFieldOnClose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* window, QEvent* event) override {
        if (event->type() == QEvent::Close)
            if (QQuickItem* focused = static_cast<QQuickWindow*>(window)->activeFocusItem())
                focused->setFocus(false);
        return false;
    }
};

// A reopened window shows the page it closed on, where it stood.
QQuickView* makeWindow() {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle("Ustawienia");
    view->setIcon(QIcon(kAppIconPath));
    view->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    view->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setInitialProperties(Kept::remembered());
    view->setSource(ViewEngine::viewUrl("SettingsView.qml"));
    view->setMinimumSize(kSize);
    view->setMaximumSize(kSize);
    view->resize(kSize);
    // Where it stood while its top edge, below the title bar that moves it,
    // is still on a screen and below its notch; else in the middle of the
    // room the screen leaves below the notch.
    const std::optional<QPoint> position = Kept::lastPosition();
    const QScreen* before = position ? QGuiApplication::screenAt(*position) : nullptr;
    if (before && WindowRoom::of(*before).contains(QRect(*position, QSize(kSize.width(), 1)))) {
        view->setPosition(*position);
    } else {
        const QScreen* screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
        view->setPosition(WindowRoom::centred(WindowRoom::of(*screen), kSize).topLeft());
    }
    ActivationPolicy::shared().holdWhileVisible(view);
    view->installEventFilter(new LeaveFieldOnClose(view));
    return view;
}

}  // namespace

void SettingsWindow::show() {
    if (!window()) Kept::keep(makeWindow(), {"page"});
    QQuickView* settingsWindow = window();
    settingsWindow->show();
    settingsWindow->raise();
    settingsWindow->requestActivate();
}

QQuickView* SettingsWindow::window() {
    return Kept::window();
}
