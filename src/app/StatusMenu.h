#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

class AppDelegate;

// The status item and its menu, which either button opens. The check marks
// are read again each time the menu opens.
class StatusMenu {
public:
    explicit StatusMenu(AppDelegate* delegate);

    QMenu* menu() { return &m_menu; }
    QSystemTrayIcon* item() { return &m_item; }
    void updateMenuStates();

private:
    QMenu m_menu;
    QSystemTrayIcon m_item;
    QAction* m_loginItem = nullptr;
    QAction* m_glassItem = nullptr;
};
