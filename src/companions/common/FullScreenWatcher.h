#pragma once

#include <QObject>

#include "platform/SerialQueue.h"

// Whether the focused window of the application in front is in full-screen
// mode. Checked when the workspace announces a change of the application in
// front or of its active window, 0.4 s after a desktop change, and once more
// when an application that did not answer may be asked again; nothing polls.
// Each change posts "Brimlet.finalCutFrontChanged".
class FullScreenWatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
public:
    static FullScreenWatcher& shared();

    bool active() const { return m_active; }
    // A check is on its way and its answer not yet applied.
    bool isChecking() const { return m_checking; }

    // Once: observers and a first check.
    void start();
    // Starts one check off the main thread; asked for while one is in
    // flight, it runs once more after that one, which may have read the
    // window before the change that asked.
    void check();

signals:
    void activeChanged();

private:
    friend class ServiceRegistry;
    FullScreenWatcher();
    struct Result {
        bool fullScreen = false;
        bool busy = false;  // the application did not answer
    };
    static Result isFrontWindowFullScreen(qint64 pid);
    void apply(const Result& result);

    bool m_started = false;
    bool m_active = false;
    SerialQueue m_queue{"brimlet.fullscreen"};
    bool m_checking = false;
    bool m_checkAgain = false;
};
