#pragma once

#include <QHash>
#include <QSet>

#include "platform/PanelWindowing.h"

// Remembers what was asked of each window.
class FakePanelWindowing : public PanelWindowing {
    Q_OBJECT
public:
    bool isAvailable() const override { return true; }
    void makeFloatingPanel(QWindow* window) override { floating.insert(window); }
    void setInputRegion(QWindow* window, const QRect& region) override {
        inputRegions[window] = region;
        ++regionWrites;
    }
    void setVisibleRegion(QWindow* window, const std::optional<QRegion>& region) override {
        visibleRegions[window] = region;
    }
    bool isCompositing(QWindow*) const override { return compositing; }
    bool blursBehind(QWindow*) const override { return compositing && blurring; }
    void setBlurRegion(QWindow* window, const std::optional<QRegion>& region) override {
        blurRegions[window] = region;
    }
    void noteKeyboardHolder(QWindow* window) override { keyboardAsked.insert(window); }
    // Qt's own activation, which an offscreen window always gets.
    void takeKeyboard(QWindow* window, quint64 time) override {
        keyboardTimes[window] = time;
        window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        window->requestActivate();
    }
    void refuseKeyboard(QWindow* window) override {
        window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    }
    bool returnKeyboard(QWindow* window) override { return keyboardAsked.remove(window); }
    void forgetKeyboardHolder(QWindow* window) override { keyboardAsked.remove(window); }
    void setCompositing(bool on) {
        compositing = on;
        emit compositingChanged();
    }
    void setBlurring(bool on) {
        blurring = on;
        emit compositingChanged();
    }

    QSet<QWindow*> floating;
    QSet<QWindow*> keyboardAsked;            // asked for the keyboard and not yet given it back
    QHash<QWindow*, quint64> keyboardTimes;  // the press each window last took the keyboard for
    QHash<QWindow*, QRect> inputRegions;
    QHash<QWindow*, std::optional<QRegion>> visibleRegions;  // none: all of it
    QHash<QWindow*, std::optional<QRegion>> blurRegions;     // none: no blur
    bool compositing = true;
    bool blurring = false;
    int regionWrites = 0;
};
