#pragma once

#include <QDBusConnection>

#include "platform/ScreenRecorder.h"

// GNOME Shell's screencast service on the session bus: records the whole
// screen into the videos folder until the stop button of the Shell's top bar
// ends it. A Shell that refuses callers of its own choosing answers no.
class GnomeShellScreencast : public ScreenRecorder {
public:
    // Where the Shell puts the recording: %d is the date, %t the time.
    static constexpr const char* kFileTemplate = "Nagranie ekranu %d %t";

    explicit GnomeShellScreencast(QDBusConnection bus = QDBusConnection::sessionBus());

    void open(QObject* context, std::function<void(bool opened)> done) override;

private:
    QDBusConnection m_bus;
};
