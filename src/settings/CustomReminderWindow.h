#pragma once

class QQuickView;

// The one window in which the user adds a reminder lead of their own. Closed,
// it gives its view back; opened again, it shows the last amount and unit.
// While it is open the application holds the regular activation policy.
class CustomReminderWindow {
public:
    static void openWindow();
    static QQuickView* window();  // nullptr while closed
};
