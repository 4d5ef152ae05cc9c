#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

class AppDelegate;

// The status item and its menu.
class StatusMenu {
public:
    explicit StatusMenu(AppDelegate* delegate);

    QMenu* menu() { return &m_menu; }

private:
    QMenu m_menu;
    QSystemTrayIcon m_item;
};
