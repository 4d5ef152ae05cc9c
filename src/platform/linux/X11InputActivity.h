#pragma once

#include <optional>

#include "platform/InputActivity.h"

typedef struct _XDisplay Display;
class QSocketNotifier;

// Key presses from XInput 2's raw key events on a connection of our own
// (its event mask leaves the shared connection's raw mouse events alone),
// open only while watched; the idle time of any input from the
// MIT-SCREEN-SAVER extension.
class X11InputActivity : public InputActivity {
    Q_OBJECT
public:
    X11InputActivity() = default;
    ~X11InputActivity() override;

    std::optional<double> secondsSinceKeyDown() const override;
    std::optional<double> secondsSinceInput() const override;

protected:
    void watchKeys(bool on) override;

private:
    void open();
    void close();
    void readEvents();

    Display* m_keys = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    int m_opcode = 0;
    std::optional<double> m_lastKeyDown;  // platform uptime
};
