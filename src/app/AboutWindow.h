#pragma once

class QQuickView;

// The About window: made when shown, given back when closed.
class AboutWindow {
public:
    // Shows the window centred on its screen, in front and active.
    static void show();
    static QQuickView* window();  // nullptr while closed
};
