#pragma once

class QQuickView;

// The About window: made on first show and kept, hidden when closed.
class AboutWindow {
public:
    // Shows the window centred on its screen, in front and active.
    static void show();
    static QQuickView* window();  // nullptr until first shown
};
