/*
 * Opens the custom reminder window, reusing the open one or building a new view and handing it to
 * KeptWindow with the names of the properties to remember. Those values come back as initial
 * properties of the next view. An already open window is centred again and brought to the front.
 */
#include "settings/CustomReminderWindow.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include "core/ActivationPolicy.h"
#include "core/KeptWindow.h"
#include "core/TitledWindow.h"
#include "core/ViewEngine.h"
#include "core/WindowRoom.h"

namespace {

using Kept = KeptWindow<CustomReminderWindow>;
// What a reopened window shows again: the amount and unit last entered.
const QStringList kRemembered{"amount", "unit"};

QQuickView* makeWindow() {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle(QObject::tr("Własny czas przypomnienia"));
    view->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    // Must precede setSource: initial properties are applied while the root object is being
    // created.
    view->setInitialProperties(Kept::remembered());
    view->setSource(ViewEngine::viewUrl("CustomReminderView.qml"));
    // It floats above the notch, as a window the notch's settings opened.
    makeClosableOnly(view);
    // The root is null when the QML fails to load. closeRequested is declared in QML, so only the
    // string form of connect can name it.
    if (QQuickItem* root = view->rootObject())
        QObject::connect(root, SIGNAL(closeRequested()), view, SLOT(hide()));
    ActivationPolicy::shared().holdWhileVisible(view);
    return view;
}

}  // namespace

void CustomReminderWindow::openWindow() {
    if (!window()) Kept::keep(makeWindow(), kRemembered);
    QQuickView* view = window();
    const QScreen* screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    view->setPosition(WindowRoom::centred(WindowRoom::of(*screen), view->size()).topLeft());
    view->show();
    view->raise();
    view->requestActivate();
}

QQuickView* CustomReminderWindow::window() {
    return Kept::window();
}
