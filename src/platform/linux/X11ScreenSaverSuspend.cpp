#include "platform/linux/X11ScreenSaverSuspend.h"

#include <QTimer>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>

X11ScreenSaverSuspend::X11ScreenSaverSuspend(Display* display) : m_display(display) {
    if (!m_display)
        if (X11Connection* x = X11Connection::shared()) m_display = x->display();
}

X11ScreenSaverSuspend::~X11ScreenSaverSuspend() {
    // The server ends a suspension with its client, but DPMS stays off.
    if (!m_held.isEmpty()) resume();
}

quint32 X11ScreenSaverSuspend::preventDisplaySleep(const QString&, QObject* context,
                                                   std::function<void()> refused) {
    const quint32 id = ++m_lastId;
    if (m_held.isEmpty() && !suspend()) {
        if (context) QTimer::singleShot(0, context, std::move(refused));
        return id;
    }
    m_held.insert(id);
    return id;
}

void X11ScreenSaverSuspend::release(quint32 id) {
    if (m_held.remove(id) && m_held.isEmpty()) resume();
}

bool X11ScreenSaverSuspend::suspend() {
    if (!m_display) return false;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Suspending needs version 1.1 of the screen-saver extension.
    if (XScreenSaverQueryExtension(m_display, &event, &error) &&
        XScreenSaverQueryVersion(m_display, &major, &minor) &&
        (major > 1 || (major == 1 && minor >= 1))) {
        XScreenSaverSuspend(m_display, True);
        m_saverSuspended = true;
    }
    CARD16 level = 0;
    BOOL enabled = False;
    if (DPMSQueryExtension(m_display, &event, &error) && DPMSCapable(m_display) &&
        DPMSInfo(m_display, &level, &enabled)) {
        // A display whose DPMS the user switched off is left as it is.
        if (enabled) {
            DPMSDisable(m_display);
            m_dpmsSwitchedOff = true;
        }
    } else if (!m_saverSuspended) {
        return false;
    }
    XFlush(m_display);
    return true;
}

void X11ScreenSaverSuspend::resume() {
    if (m_saverSuspended) XScreenSaverSuspend(m_display, False);
    if (m_dpmsSwitchedOff) DPMSEnable(m_display);
    m_saverSuspended = m_dpmsSwitchedOff = false;
    XFlush(m_display);
}
