/*
 * Turns browser and site kinds into fixed lower-case names, reads site names back, and tells which
 * sites have a panel. Reading back compares against rawName, so each spelling stands in one place.
 */
#include "companions/browser/BrowserKinds.h"

#include <array>

namespace BrowserKinds {

QString rawName(BrowserKind browser) {
    switch (browser) {
        case BrowserKind::Safari:
            return "safari";
        case BrowserKind::Chrome:
            return "chrome";
        case BrowserKind::Firefox:
            return "firefox";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "safari";
}

QString rawName(SiteKind site) {
    switch (site) {
        case SiteKind::Generic:
            return "generic";
        case SiteKind::Youtube:
            return "youtube";
        case SiteKind::Netflix:
            return "netflix";
        case SiteKind::X:
            return "x";
        case SiteKind::Github:
            return "github";
        case SiteKind::Facebook:
            return "facebook";
        case SiteKind::Instagram:
            return "instagram";
    }
    return "generic";
}

std::optional<SiteKind> siteFromRawName(const QString& raw) {
    // A new site kind has to be added here as well as to the switch in rawName, or its name reads
    // back as none.
    static constexpr std::array kSites = {SiteKind::Generic,  SiteKind::Youtube, SiteKind::Netflix,
                                          SiteKind::X,        SiteKind::Github,  SiteKind::Facebook,
                                          SiteKind::Instagram};
    // Letter case counts: "github" gives Github, "GitHub" gives none.
    for (const SiteKind site : kSites)
        if (rawName(site) == raw) return site;
    return std::nullopt;
}

bool hasPanel(SiteKind site) {
    return site == SiteKind::Youtube || site == SiteKind::Github || site == SiteKind::Facebook ||
           site == SiteKind::Instagram;
}

}  // namespace BrowserKinds
