#include "notch/NotchWindowController.h"

#include <QQuickItem>

#include "activities/ActivityCenter.h"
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
    connect(&ActivityCenter::shared(), &ActivityCenter::currentChanged, this,
            &NotchWindowController::layout);
    layout();
}

NotchWindowController::~NotchWindowController() = default;

bool NotchWindowController::isExpanded() const {
    return m_state->isExpanded();
}

void NotchWindowController::toggle() {
    // A notch opened this way stays open until toggled again.
    if (m_state->isExpanded()) {
        m_state->setPinned(false);
        m_state->close();
    } else {
        m_state->setPinned(true);
        m_state->setIsExpanded(true);
    }
}

void NotchWindowController::layout() {
    const QSizeF size = m_state->isExpanded() ? m_state->expandedSize()
                                              : m_state->collapsedSize(NotchState::collapsedMode());
    if (QQuickItem* root = m_panel->rootObject()) {
        root->setProperty("notchWidth", size.width());
        root->setProperty("notchHeight", size.height());
    }
    // A system island that has nothing to show is not drawn at all.
    m_panel->setVisible(!size.isEmpty());
    if (!size.isEmpty()) m_panel->placeAtTop(size, m_state->topGap());
}
