#include "notch/NotchWindowController.h"

#include <QQuickItem>

#include "notch/NotchPanel.h"

namespace {

const QSizeF kCollapsedSize(185, 32);
const QSizeF kExpandedSize(640, 200);

}  // namespace

NotchWindowController::NotchWindowController(const ScreenInfo& screen)
    : m_screen(screen), m_panel(std::make_unique<NotchPanel>(screen)) {
    layout();
    m_panel->show();
}

NotchWindowController::~NotchWindowController() = default;

void NotchWindowController::toggle() {
    m_expanded = !m_expanded;
    layout();
}

void NotchWindowController::layout() {
    const QSizeF size = m_expanded ? kExpandedSize : kCollapsedSize;
    if (QQuickItem* root = m_panel->rootObject()) {
        root->setProperty("notchWidth", size.width());
        root->setProperty("notchHeight", size.height());
    }
    m_panel->placeAtTop(size);
}
