/*
 * Launching and quitting emit a signal only when the running state really changes, and the state
 * is set before the signal. Checks are counted and answered before `checkRunning` returns. Posts
 * go out whether or not the application runs.
 */
#pragma once

#include "platform/DockApplication.h"

// The Dock application as a test runs it: started, quit, and posting.
class FakeDockApplication : public DockApplication {
    Q_OBJECT
public:
    bool isRunning() const override { return m_running; }
    void checkRunning(QObject*, std::function<void(bool)> answer) override {
        ++checks;
        answer(m_running);
    }

    void launch() {
        if (m_running) return;
        m_running = true;
        emit launched();
    }
    void quit() {
        if (!m_running) return;
        m_running = false;
        emit terminated();
    }
    void post(const QString& name, const QVariantMap& userInfo = {}) {
        emit received(name, userInfo);
    }

    int checks = 0;

private:
    bool m_running = false;
};
