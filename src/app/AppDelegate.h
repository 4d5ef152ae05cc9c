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

    // Runs the start-up sequence, once.
    void applicationDidFinishLaunching();

    // The controller whose screen holds the mouse, else the first one.
    NotchWindowController* controllerUnderMouse() const;
    const std::vector<std::unique_ptr<NotchWindowController>>& controllers() const {
        return m_controllers;
    }

    // Steps of the start-up sequence.
    void registerDefaults();
    // Keeps the controller of every screen whose display id and signature are
    // unchanged, makes one for each other screen, tears the rest down.
    void rebuildWindows();
    void buildStatusItem();
    void scheduleReplayAnimation();
    void installHotKey();
    void observeSystem();

    // A new controller for every screen, then the settings window.
    void rebuildAllWindows();
    // Brings every panel to the front without activating the application.
    void orderPanelsFront();

    StatusMenu* statusMenu() const { return m_statusMenu.get(); }

    // Status menu actions.
    void openPanel();
    void toggleLogin();
    void toggleGlass();
    void showSettings();
    void showAbout();
    void quitApp();

    // Control+Alt+N: the notch under the mouse opens or closes, while "hotkey" is on.
    void hotKeyPressed();

signals:
    // The settings window is asked for; it connects here once it exists.
    void settingsWindowRequested();

private:
    bool m_launched = false;
    std::vector<std::unique_ptr<NotchWindowController>> m_controllers;
    std::unique_ptr<StatusMenu> m_statusMenu;
};
