#pragma once

#include "platform/GlobalHotKey.h"

// XGrabKey on the root window, once for each state of the lock keys.
class X11GlobalHotKey : public GlobalHotKey {
    Q_OBJECT
public:
    bool grab(Qt::Key key, Qt::KeyboardModifiers modifiers) override;
};
