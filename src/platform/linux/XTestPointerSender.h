#pragma once

#include "platform/PointerSender.h"

typedef struct _XDisplay Display;

// Pointer events through the XTest extension, as real ones reach the window
// under the pointer. Without the extension nothing moves.
class XTestPointerSender : public PointerSender {
public:
    XTestPointerSender();
    ~XTestPointerSender() override;
    std::optional<QPoint> location() override;
    void move(QPoint position) override;
    void button(bool down) override;
    void pause(double seconds) override;

private:
    Display* m_display = nullptr;
    bool m_extension = false;
};
