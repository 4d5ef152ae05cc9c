#pragma once

#include <QObject>
#include <memory>

#include "platform/Screens.h"

class NotchPanel;

// Owns one screen's notch panel.
class NotchWindowController : public QObject {
    Q_OBJECT
public:
    explicit NotchWindowController(const ScreenInfo& screen);
    ~NotchWindowController() override;

    const ScreenInfo& screen() const { return m_screen; }
    NotchPanel* panel() const { return m_panel.get(); }
    bool isExpanded() const { return m_expanded; }

    void toggle();

private:
    void layout();

    ScreenInfo m_screen;
    std::unique_ptr<NotchPanel> m_panel;
    bool m_expanded = false;
};
