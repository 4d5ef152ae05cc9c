#pragma once

#include <vector>

#include "platform/MediaKeys.h"

class X11Connection;

// XGrabKey of the XF86 volume and brightness keys on the root window. A key
// that another client already holds (a desktop's own media-key daemon)
// stays with that client. The connection is shared and lives as long as
// the process, so the grabs are given back when this object ends.
class X11MediaKeys : public MediaKeys {
    Q_OBJECT
public:
    ~X11MediaKeys() override { release(); }
    bool grab(bool brightness) override;
    void release() override;
    QList<Key> heldElsewhere() const override { return m_heldElsewhere; }

private:
    struct Grab {
        unsigned int keycode;
        unsigned int mask;
        Key key;
    };
    static void take(X11Connection& x, const Grab& grab);
    static void giveBack(X11Connection& x, const Grab& grab);
    void listen();

    std::vector<Grab> m_grabs;
    QList<Key> m_heldElsewhere;
    bool m_listening = false;
};
