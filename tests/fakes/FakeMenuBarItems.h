#pragma once

#include <QHash>
#include <QSet>

#include "platform/MenuBarItems.h"

// Menu bars and open menus per process, set by the test; counts the reads of
// the item spans.
class FakeMenuBarItems : public MenuBarItems {
public:
    bool canReadItems() const override { return readable; }
    QList<Span> itemSpans(qint64 pid) override {
        ++spanReads;
        return readable ? spans.value(pid) : QList<Span>();
    }
    bool hasOpenMenu(qint64 pid) override { return openMenus.contains(pid); }

    bool readable = true;
    QHash<qint64, QList<Span>> spans;
    QSet<qint64> openMenus;
    int spanReads = 0;
};
