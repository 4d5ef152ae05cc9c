/*
 * Builds the About window from its QML view and brings it up. show() makes a window only when none
 * is kept, fits it to the screen it is on and then activates it, so repeated calls reuse the open
 * one.
 */
#include "app/AboutWindow.h"

#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include "core/KeptWindow.h"
#include "core/TitledWindow.h"
#include "core/ViewEngine.h"
#include "core/WindowRoom.h"

namespace {

QQuickView* makeWindow() {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle("O Brimlet");
    view->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    // The window takes its size from the QML root, so the height limit set in show() works through
    // the root.
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    view->setSource(ViewEngine::viewUrl("AboutView.qml"));
    // Kept above the other programs' windows, and below the notch.
    makeClosableOnly(view);
    keepBelowTheNotch(view);
    // The signal is declared in QML and unknown to C++ at compile time, so it is connected by
    // name. There is no root when the QML fails to load.
    if (QQuickItem* root = view->rootObject())
        QObject::connect(root, SIGNAL(closeRequested()), view, SLOT(hide()));
    return view;
}

}  // namespace

void AboutWindow::show() {
    // keep() must come before the next line, which relies on window() returning the new view.
    if (!window()) KeptWindow<AboutWindow>::keep(makeWindow());
    QQuickView* aboutWindow = window();
    const QRect room = WindowRoom::of(*aboutWindow->screen());
    // As tall as its content while the screen has the room; the rest scrolls.
    if (QQuickItem* root = aboutWindow->rootObject())
        root->setProperty("maximumHeight", WindowRoom::maximumHeight(room));
    aboutWindow->setPosition(WindowRoom::centred(room, aboutWindow->size()).topLeft());
    aboutWindow->show();
    aboutWindow->raise();
    aboutWindow->requestActivate();
}

QQuickView* AboutWindow::window() {
    return KeptWindow<AboutWindow>::window();
}
