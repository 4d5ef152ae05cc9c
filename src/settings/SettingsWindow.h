#pragma once

class QQuickView;

// The one settings window. Closed, it gives its view back; shown again, it
// opens on the page it closed on, where it stood. While it is open the
// application holds the regular activation policy.
class SettingsWindow {
public:
    // Shows the window centred on its screen and brings it to the front.
    static void show();
    static QQuickView* window();  // nullptr while closed
};
