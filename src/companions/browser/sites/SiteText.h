#pragma once

#include <QString>
#include <optional>

// Text rules shared by the site names and the page colours.
namespace SiteText {

// `text` without white space (spaces, tabs; not line breaks) at both ends.
QString trimSpaces(const QString& text);
// The number of characters as a reader counts them (grapheme clusters).
int characterCount(const QString& text);
// A site name taken from a page: trimmed of white space and line breaks,
// "&amp;" read as "&", at most 22 characters; none when empty or longer.
std::optional<QString> siteName(const QString& text);

}  // namespace SiteText
