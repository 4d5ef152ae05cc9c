#include "companions/designers/PixelmatorBridge.h"

#include "platform/ServiceRegistry.h"

PixelmatorBridge::PixelmatorBridge()
    : CompanionBridge(NotchTab::Tab::Designers,
                      {CompanionPeer::desktop("GIMP", {"Gimp"}, "gimp"),
                       CompanionPeer::desktop("Inkscape", {"Inkscape"}, "org.inkscape.Inkscape"),
                       CompanionPeer::desktop("Krita", {"krita"}, "org.kde.krita")}) {}

PixelmatorBridge& PixelmatorBridge::shared() {
    return ServiceRegistry::get<PixelmatorBridge>();
}
