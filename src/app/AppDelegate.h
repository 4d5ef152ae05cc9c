#pragma once

#include <QObject>
#include <memory>
#include <vector>

class NotchWindowController;
class StatusMenu;

// Builds the application once launching has finished and keeps its windows:
// one notch window controller per screen and the status item.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    void applicationDidFinishLaunching();

    // The controller whose screen holds the mouse, else the first one.
    NotchWindowController* controllerUnderMouse() const;
    const std::vector<std::unique_ptr<NotchWindowController>>& controllers() const {
        return m_controllers;
    }

    void openPanel();
    void quitApp();

private:
    void registerDefaults();
    void rebuildWindows();

    std::vector<std::unique_ptr<NotchWindowController>> m_controllers;
    std::unique_ptr<StatusMenu> m_statusMenu;
};
