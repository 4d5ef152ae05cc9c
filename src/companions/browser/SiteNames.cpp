/*
 * Derives a readable site name from a page title or, without one, from the host alone. Both ways
 * first cut the host into labels and check whether it lies under a shared hosting domain, since
 * that decides which label or which part of the title names the site. The title way may give
 * nothing, while the host way always returns a text, if need be the host itself.
 */
#include <QHostAddress>
#include <QSet>
#include <QStringList>
#include <array>

#include "companions/browser/SiteColors.h"
#include "companions/browser/sites/SiteText.h"

namespace {

constexpr int kMaxNameCharacters = 22;
constexpr int kMaxNameWords = 3;

// Platforms that give every customer's site a sub-domain of their own
// domain: the label in front of the domain names the site.
const QSet<QString>& sharedHostingDomains() {
    static const QSet<QString> domains{
        "github.io",    "gitlab.io",       "netlify.app",   "vercel.app", "pages.dev",
        "web.app",      "firebaseapp.com", "herokuapp.com", "fly.dev",    "wordpress.com",
        "blogspot.com", "wixsite.com",     "tumblr.com",
    };
    return domains;
}

const QSet<QString>& secondLevelLabels() {
    static const QSet<QString> labels{"co", "com", "org", "net", "gov", "edu"};
    return labels;
}

// The host's labels without empty ones and without a leading "www" or "m".
QStringList hostLabels(const QString& host) {
    QStringList labels = host.split(u'.', Qt::SkipEmptyParts);
    if (!labels.isEmpty() && (labels.first() == u"www" || labels.first() == u"m"))
        labels.removeFirst();
    return labels;
}

// Three labels are needed because the domain itself takes two: "anna.github.io" is a customer's
// site, while "github.io" is treated like an ordinary host.
bool isOnSharedHosting(const QStringList& labels) {
    return labels.size() >= 3 &&
           sharedHostingDomains().contains(labels.at(labels.size() - 2) + u'.' + labels.last());
}

int wordCount(const QString& text) {
    return int(text.split(u' ', Qt::SkipEmptyParts).size());
}

bool isShortName(const QString& text) {
    return SiteText::characterCount(text) <= kMaxNameCharacters && wordCount(text) <= kMaxNameWords;
}

// The title cut at every separator, in the order of the separators.
QStringList titleParts(const QString& title) {
    // The spaces belong to the separators, so "e-mail" and "12:30" stay whole while "News -
    // Example" is cut in two.
    static const std::array<QString, 6> separators{" - ", " – ", " — ", " | ", " · ", ": "};
    QStringList parts{title};
    for (const QString& separator : separators) {
        QStringList split;
        for (const QString& part : parts) split += part.split(separator);
        parts = split;
    }
    QStringList trimmed;
    for (const QString& part : parts) {
        const QString text = SiteText::trimSpaces(part);
        if (!text.isEmpty()) trimmed.append(text);
    }
    return trimmed;
}

}  // namespace

std::optional<QString> SiteColors::nameFromTitle(const QString& title, const QString& host) {
    const QStringList labels = hostLabels(host);
    if (labels.size() < 2 || title.isEmpty()) return std::nullopt;
    const QStringList parts = titleParts(title);
    if (isOnSharedHosting(labels)) {
        // The host's main label would name the platform here, so the title's first part is taken
        // instead, provided it is short enough to be a name.
        if (!parts.isEmpty() && isShortName(parts.first())) return parts.first();
        return std::nullopt;
    }
    const QString& name = labels.at(labels.size() - 2);
    // Looks for the domain written with a space for its dot. For "example.pl" and the title "News
    // - Example PL" it returns "Example PL", with the title's own capitals and without the length
    // check.
    const qsizetype written = title.indexOf(name + u' ' + labels.last(), 0, Qt::CaseInsensitive);
    if (written >= 0) return title.mid(written, name.size() + 1 + labels.last().size());
    std::optional<QString> shortest;
    for (const QString& part : parts) {
        if (!part.contains(name, Qt::CaseInsensitive) || !isShortName(part)) continue;
        // The comparison is strict, so of two equally short parts the earlier one stays.
        if (!shortest || SiteText::characterCount(part) < SiteText::characterCount(*shortest))
            shortest = part;
    }
    return shortest;
}

QString SiteColors::nameFromHost(const QString& host) {
    const QStringList labels = hostLabels(host);
    const qsizetype count = labels.size();
    // An address names no site: its numbers are no name.
    if (count < 2 || !QHostAddress(host).isNull()) return host;
    const bool underSecondLevel = count >= 3 && secondLevelLabels().contains(labels.at(count - 2));
    const QString label =
        underSecondLevel || isOnSharedHosting(labels) ? labels.at(count - 3) : labels.at(count - 2);
    if (SiteText::characterCount(label) <= 3) return label.toUpper();
    return label.left(1).toUpper() + label.mid(1);
}
