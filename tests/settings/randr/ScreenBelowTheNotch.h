#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <memory>

#include "core/NotchGeometry.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/Xrandr.h"

// The only monitor, of the size a case asks for, with a window manager
// framing the windows on it.
class ScreenBelowTheNotch {
public:
    // Makes the monitor `size`; ready once Qt and the window manager know it.
    explicit ScreenBelowTheNotch(const QSize& size) {
        addMonitor("DUMMY0", size, {"--pos", "0x0"});
        screen = QGuiApplication::primaryScreen();
        ready = waitFor([&] { return screen->geometry() == QRect(QPoint(), size); }) &&
                (m_windowManager = std::make_unique<WindowManager>())->started &&
                waitFor([&] { return screen->availableGeometry().size() == size; });
    }

    // The work area below the band that the notch takes at the screen's top,
    // where a titled window's frame belongs.
    QRect room() const {
        const ScreenInfo info = Platform::get<Screens>().screens().first();
        QRect room = screen->availableGeometry();
        room.setTop(
            int(std::ceil(NotchGeometry::bandDepth(NotchGeometry::forScreen(info, "auto")))));
        return room;
    }

    QScreen* screen = nullptr;
    bool ready = false;

private:
    std::unique_ptr<WindowManager> m_windowManager;
};
