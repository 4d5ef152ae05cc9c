#pragma once

#include "platform/GlobalHotKey.h"

// XGrabKey on the root window, once for each state of the lock keys.
class X11GlobalHotKey : public GlobalHotKey {
    Q_OBJECT
public:
    // The shared connection outlives us: the key must not stay grabbed.
    ~X11GlobalHotKey() override;
    bool grab(Qt::Key key, Qt::KeyboardModifiers modifiers) override;

private:
    unsigned int m_code = 0;  // the grabbed key, 0 while none
    unsigned int m_mask = 0;
};
