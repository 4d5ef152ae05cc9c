#pragma once

#include "companions/editors/CompanionBridge.h"

// The bridge to the image editor.
class PixelmatorBridge : public CompanionBridge {
    Q_OBJECT
public:
    static PixelmatorBridge& shared();

private:
    friend class ServiceRegistry;
    PixelmatorBridge() : CompanionBridge(NotchTab::Tab::Designers) {}
};
