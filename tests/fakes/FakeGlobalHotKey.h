/*
 * Every grab succeeds and replaces the last key and modifiers; a press is announced even when
 * nothing was grabbed.
 */
#pragma once

#include "platform/GlobalHotKey.h"

class FakeGlobalHotKey : public GlobalHotKey {
    Q_OBJECT
public:
    bool grab(Qt::Key key, Qt::KeyboardModifiers modifiers) override {
        ++grabs;
        grabbedKey = key;
        grabbedModifiers = modifiers;
        return true;
    }
    void press() { emit pressed(); }

    int grabs = 0;
    Qt::Key grabbedKey = Qt::Key_unknown;
    Qt::KeyboardModifiers grabbedModifiers;
};
