#include "app/AboutWindow.h"

#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include "core/KeptWindow.h"
#include "core/TitledWindow.h"
#include "core/ViewEngine.h"

namespace {

QQuickView* makeWindow() {
    auto* view = new QQuickView(ViewEngine::shared(), nullptr);
    view->setTitle("O Brimlet");
    view->setFlags(kTitledWindowFlags);
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    view->setSource(ViewEngine::viewUrl("AboutView.qml"));
    if (QQuickItem* root = view->rootObject())
        QObject::connect(root, SIGNAL(closeRequested()), view, SLOT(hide()));
    return view;
}

}  // namespace

void AboutWindow::show() {
    if (!window()) KeptWindow<AboutWindow>::keep(makeWindow());
    QQuickView* aboutWindow = window();
    const QRect screen = aboutWindow->screen()->availableGeometry();
    aboutWindow->setPosition(screen.center() -
                             QPoint(aboutWindow->width() / 2, aboutWindow->height() / 2));
    aboutWindow->show();
    aboutWindow->raise();
    aboutWindow->requestActivate();
}

QQuickView* AboutWindow::window() {
    return KeptWindow<AboutWindow>::window();
}
