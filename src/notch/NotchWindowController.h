#pragma once

#include <QObject>
#include <memory>

#include "platform/Screens.h"

class NotchPanel;
class NotchState;

// Owns one screen's notch panel and that screen's notch state.
class NotchWindowController : public QObject {
    Q_OBJECT
public:
    explicit NotchWindowController(const ScreenInfo& screen);
    ~NotchWindowController() override;

    const ScreenInfo& screen() const { return m_screen; }
    NotchPanel* panel() const { return m_panel.get(); }
    NotchState& state() const { return *m_state; }
    bool isExpanded() const;

    void toggle();

private:
    void layout();

    ScreenInfo m_screen;
    std::unique_ptr<NotchState> m_state;
    std::unique_ptr<NotchPanel> m_panel;
};
