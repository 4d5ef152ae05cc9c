#pragma once

// The one settings window, made on first use and kept when closed.
class SettingsWindow {
public:
    // Shows the window centred on its screen and brings it to the front.
    static void show();
};
