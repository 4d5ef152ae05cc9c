#pragma once

#include "companions/editors/CompanionBridge.h"

// The bridge to the image editor: GIMP, Inkscape or Krita here.
class PixelmatorBridge : public CompanionBridge {
    Q_OBJECT
public:
    static PixelmatorBridge& shared();

private:
    friend class ServiceRegistry;
    PixelmatorBridge();
};
