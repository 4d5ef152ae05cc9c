#pragma once

#include <vector>

#include "platform/MediaKeys.h"

// XGrabKey of the XF86 volume and brightness keys on the root window. A key
// that another client already holds (a desktop's own media-key daemon)
// stays with that client. The server gives every grab back when our
// connection ends.
class X11MediaKeys : public MediaKeys {
    Q_OBJECT
public:
    bool grab(bool brightness) override;
    void release() override;

private:
    struct Grab {
        unsigned int keycode;
        unsigned int mask;
        Key key;
    };
    void listen();

    std::vector<Grab> m_grabs;
    bool m_listening = false;
};
