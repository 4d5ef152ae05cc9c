#pragma once

class QQuickView;

// The one window in which the user adds a reminder lead of their own, made
// on first use and kept when closed, so it shows the last amount again.
// While it is open the application holds the regular activation policy.
class CustomReminderWindow {
public:
    static void openWindow();
    static QQuickView* window();  // nullptr until first opened
};
