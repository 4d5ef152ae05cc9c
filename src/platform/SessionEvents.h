#pragma once

#include <QObject>
#include <memory>

// Events of the user's session that every panel reacts to.
class SessionEvents : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<SessionEvents> createDefault();

signals:
    // The machine woke from sleep.
    void didWake();
    // Another virtual desktop became the current one.
    void activeSpaceChanged();
    // The system's time zone changed.
    void timeZoneChanged();
};
