#pragma once

#include <QString>
#include <optional>

// The kind of browser followed: it decides the browser's shortcuts.
enum class BrowserKind { Safari, Chrome, Firefox };

// The kind of site a page belongs to, stored by its raw name.
enum class SiteKind { Generic, Youtube, Netflix, X, Github, Facebook, Instagram };

namespace BrowserKinds {

QString rawName(BrowserKind browser);
QString rawName(SiteKind site);
// Exactly the seven raw names; anything else is no site.
std::optional<SiteKind> siteFromRawName(const QString& raw);
// Sites with a panel of their own in the browser tab.
bool hasPanel(SiteKind site);

}  // namespace BrowserKinds
