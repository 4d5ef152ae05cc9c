#include "notch/NotchPanel.h"

#include <cmath>

#include "platform/Platform.h"
#include "views/ViewEngine.h"

NotchPanel::NotchPanel(const ScreenInfo& screen)
    : QQuickView(ViewEngine::shared(), nullptr), m_screen(screen) {
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    setColor(Qt::transparent);
    setResizeMode(QQuickView::SizeRootObjectToView);
    if (QScreen* target = Platform::get<Screens>().qscreen(screen.name)) setScreen(target);
    setSource(ViewEngine::viewUrl("NotchWindow.qml"));
}

void NotchPanel::placeAtTop(const QSizeF& size, double topGap) {
    const int width = static_cast<int>(std::ceil(size.width()));
    const int height = static_cast<int>(std::ceil(size.height()));
    const int x = static_cast<int>(std::lround(m_screen.frame.center().x() - width / 2.0));
    const int y = static_cast<int>(std::lround(m_screen.frame.top() + topGap));
    setGeometry(x, y, width, height);
}
