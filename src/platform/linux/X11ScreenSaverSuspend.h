#pragma once

#include <QSet>

#include "platform/PowerAssertions.h"

typedef struct _XDisplay Display;

// Keeps the display awake where no desktop screen saver answers on the bus:
// the X server's own screen saver is suspended (MIT-SCREEN-SAVER) and DPMS
// switched off while any assertion is held; the last release puts back what
// was there. Without either extension every assertion is refused.
class X11ScreenSaverSuspend : public PowerAssertions {
public:
    // `display` nullptr: the shared X connection, if there is one.
    explicit X11ScreenSaverSuspend(Display* display = nullptr);
    ~X11ScreenSaverSuspend() override;

    quint32 preventDisplaySleep(const QString& name, QObject* context,
                                std::function<void()> refused) override;
    void release(quint32 id) override;

private:
    bool suspend();
    void resume();

    Display* m_display;
    quint32 m_lastId = 0;
    QSet<quint32> m_held;
    bool m_saverSuspended = false;
    bool m_dpmsSwitchedOff = false;
};
