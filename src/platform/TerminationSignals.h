#pragma once

#include <QObject>

class QSocketNotifier;

// The session's requests to end this process: SIGTERM (logout, the user's
// service manager, `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (the
// terminal went away). Each is handed to the main thread as `requested`, so
// the application can end the way its own quit does (windows closed,
// services stopped, the last settings written) instead of dying with
// unwritten changes. After the first request the signals act as they did
// before, so a second one ends a process whose quitting hangs.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void requested(int signalNumber);

private:
    void takeRequest();
    void restorePreviousActions();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    bool m_handling = false;
};
