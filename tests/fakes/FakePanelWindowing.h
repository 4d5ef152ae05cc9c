#pragma once

#include <QHash>
#include <QSet>

#include "platform/PanelWindowing.h"

// Remembers what was asked of each window.
class FakePanelWindowing : public PanelWindowing {
public:
    bool isAvailable() const override { return true; }
    void makeFloatingPanel(QWindow* window) override { floating.insert(window); }
    void setInputRegion(QWindow* window, const QRect& region) override {
        inputRegions[window] = region;
        ++regionWrites;
    }
    void setVisibleRegion(QWindow* window, const QRegion& region) override {
        visibleRegions[window] = region;
    }

    QSet<QWindow*> floating;
    QHash<QWindow*, QRect> inputRegions;
    QHash<QWindow*, QRegion> visibleRegions;
    int regionWrites = 0;
};
