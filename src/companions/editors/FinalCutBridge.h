#pragma once

#include "companions/editors/CompanionBridge.h"

// The bridge to the video editor.
class FinalCutBridge : public CompanionBridge {
    Q_OBJECT
public:
    static FinalCutBridge& shared();

private:
    friend class ServiceRegistry;
    FinalCutBridge() : CompanionBridge(NotchTab::Tab::Editors) {}
};
