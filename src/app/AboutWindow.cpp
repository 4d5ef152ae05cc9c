#include "app/AboutWindow.h"

#include <QIcon>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include "core/KeptWindow.h"
#include "core/TitledWindow.h"
#include "core/ViewEngine.h"
#include "core/WindowRoom.h"
#include "settings/AppIconItem.h"

namespace {

QQuickView* makeWindow() {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle("O Brimlet");
    // The title bar and the task list show Brimlet's own icon.
    view->setIcon(QIcon(AppIconItem::kIconPath));
    // Kept above the other programs' windows, and below the notch.
    view->setFlags(kClosableWindowFlags | Qt::WindowStaysOnTopHint);
    keepBelowTheNotch(view);
    view->setColor(QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    view->setSource(ViewEngine::viewUrl("AboutView.qml"));
    fixToContentSize(view);
    if (QQuickItem* root = view->rootObject())
        QObject::connect(root, SIGNAL(closeRequested()), view, SLOT(hide()));
    return view;
}

}  // namespace

void AboutWindow::show() {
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
