#pragma once

class QQuickView;

// The one settings window, made on first use and kept when closed, with its
// page and place as they were. While it is open the application holds the
// regular activation policy.
class SettingsWindow {
public:
    // Shows the window centred on its screen and brings it to the front.
    static void show();
    static QQuickView* window();  // nullptr until first shown
};
