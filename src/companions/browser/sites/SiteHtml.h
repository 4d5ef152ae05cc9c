#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// What a site's home page says about the site, read from its tags without
// parsing the page as a document. Pages come from anywhere: every rule here
// runs in time linear in the page's length.
namespace SiteHtml {

// The whole tags "<name…>" in document order, matched without regard to
// case; a tag runs to the first ">" and holds at least one character.
QStringList tags(const QString& page, const QString& name);
// The value of the attribute's first quoted assignment in a tag.
std::optional<QString> attribute(const QString& tag, const QString& name);
// The site's own name from its "og:site_name", "application-name" or
// "apple-mobile-web-app-title" meta tags, in that order of keys.
std::optional<QString> siteNameFromMeta(const QString& page);
// The first readable "theme-color", the ones meant for a dark scheme first.
std::optional<QColor> themeColorFromMeta(const QString& page);
// The icons that link tags with `keyword` in their rel point at, resolved
// against `base`; vector images are left out.
QList<QUrl> iconLinkURLs(const QStringList& linkTags, const QString& keyword, const QUrl& base);

}  // namespace SiteHtml
