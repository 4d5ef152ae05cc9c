#include "notch/NotchWindowController.h"

#include <QQuickItem>

#include "notch/NotchPanel.h"
#include "notch/NotchState.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

NotchWindowController::NotchWindowController(const ScreenInfo& screen)
    : m_screen(screen),
      m_state(std::make_unique<NotchState>(NotchState::geometryFor(
          screen, Platform::get<UserDefaults>().stringValue("cutoutStyle", "auto")))),
      m_panel(std::make_unique<NotchPanel>(screen)) {
    connect(m_state.get(), &NotchState::isExpandedChanged, this, &NotchWindowController::layout);
    connect(m_state.get(), &NotchState::tabChanged, this, &NotchWindowController::layout);
    layout();
    m_panel->show();
}

NotchWindowController::~NotchWindowController() = default;

bool NotchWindowController::isExpanded() const { return m_state->isExpanded(); }

void NotchWindowController::toggle() {
    m_state->setIsExpanded(!m_state->isExpanded());
}

void NotchWindowController::layout() {
    const QSizeF size = m_state->isExpanded() ? m_state->expandedSize() : m_state->notchSize();
    if (QQuickItem* root = m_panel->rootObject()) {
        root->setProperty("notchWidth", size.width());
        root->setProperty("notchHeight", size.height());
    }
    m_panel->placeAtTop(size, m_state->topGap());
}
