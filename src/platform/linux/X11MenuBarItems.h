#pragma once

#include "platform/MenuBarItems.h"

// Linux desktops keep no menu bar of the front application at the top of the
// screen that other processes could read, so no item spans are known. Open
// menus are the mapped windows of the process that are typed as pop-up or
// drop-down menus (EWMH).
class X11MenuBarItems : public MenuBarItems {
public:
    bool canReadItems() const override { return false; }
    QList<Span> itemSpans(qint64) override { return {}; }
    bool hasOpenMenu(qint64 pid) override;
};
