#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "app/IdleMemoryRelease.h"
#include "assistant/AssistantModel.h"

class NotchWindowController;
class StartupSequence;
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
    // Takes the text of the translate and summarise entries.
    void becomeServicesProvider();
    // Every controller re-runs its pinning rules on "Brimlet.finalCutFrontChanged".
    void observeFrontChanged();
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

    // A request of the translate or summarise entry: nothing for a blank
    // text, else the text as sent goes on once the current event is done.
    void takeServiceText(const QString& message, const QString& text);
    // Translate: the quick-translation card of the collapsed notch.
    // Summarise: the assistant, in the notch under the mouse held open 15 s.
    void runService(AssistantModel::Action action, const QString& text);

    // The front application or its state changed in a way the companion
    // tabs care about.
    void frontApplicationChanged();

private:
    bool m_launched = false;
    bool m_rebuildPending = false;
    std::unique_ptr<StartupSequence> m_startup;
    std::vector<std::unique_ptr<NotchWindowController>> m_controllers;
    std::unique_ptr<StatusMenu> m_statusMenu;
    IdleMemoryRelease m_memoryRelease;
};
