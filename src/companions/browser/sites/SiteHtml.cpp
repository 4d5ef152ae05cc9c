/*
 * Reads a site's name, theme colour and icon addresses out of raw HTML by text search, without
 * building a document tree. tags() cuts out whole tags, attribute() takes one value from a tag,
 * and the other functions choose among the results. A candidate that cannot be used is passed over
 * for the next one.
 */
#include "companions/browser/sites/SiteHtml.h"

#include <QHash>
#include <QRegularExpression>
#include <array>

#include "companions/browser/sites/ColorText.h"
#include "companions/browser/sites/SiteText.h"

namespace SiteHtml {

namespace {

const QString& amp() {
    static const QString text = QStringLiteral("&amp;");
    return text;
}

QRegularExpression patternOf(const QString& attribute) {
    return QRegularExpression(
        QRegularExpression::escape(attribute) + QStringLiteral(R"(\s*=\s*["']([^"']*)["'])"),
        QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

QStringList tags(const QString& page, const QString& name) {
    // Found by hand: a pattern would try every later start again when a tag
    // is never closed, which a hostile page makes quadratic.
    const QString open = u'<' + name;
    QStringList found;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = page.indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0) break;
        const qsizetype inside = start + open.size();
        const qsizetype end = page.indexOf(u'>', inside);
        if (end < 0) break;  // no later tag can be closed either
        if (end == inside) {
            // A bare "<meta>" has no attributes to read and is left out. The search goes on just
            // behind its "<".
            from = start + 1;
            continue;
        }
        found.append(page.mid(start, end - start + 1));
        from = end + 1;
    }
    return found;
}

std::optional<QString> attribute(const QString& tag, const QString& name) {
    // The three names used in this file are compiled once and kept. Another name is escaped and
    // compiled on each call.
    static const QHash<QString, QRegularExpression> known = [] {
        QHash<QString, QRegularExpression> patterns;
        for (const char* attribute : {"content", "rel", "href"})
            patterns.insert(QString::fromLatin1(attribute),
                            patternOf(QString::fromLatin1(attribute)));
        return patterns;
    }();
    const auto found = known.constFind(name);
    const QRegularExpressionMatch match =
        (found != known.constEnd() ? *found : patternOf(name)).match(tag);
    // An attribute present but empty, as in content="", gives an empty string. None means that the
    // pattern did not match.
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

std::optional<QString> siteNameFromMeta(const QString& page) {
    static const std::array<QString, 3> keys{"og:site_name", "application-name",
                                             "apple-mobile-web-app-title"};
    const QStringList metas = tags(page, QStringLiteral("meta"));
    // Keys form the outer loop, so their order outranks the page's: "og:site_name" wins even when
    // "application-name" stands earlier.
    for (const QString& key : keys) {
        for (const QString& meta : metas) {
            // Only this test uses lower-cased text. The content is read from the original tag, so
            // the name keeps its capitals.
            if (!meta.toLower().contains(key)) continue;
            const auto content = attribute(meta, QStringLiteral("content"));
            if (!content) continue;
            if (auto name = SiteText::siteName(*content)) return name;
        }
    }
    return std::nullopt;
}

std::optional<QColor> themeColorFromMeta(const QString& page) {
    QStringList dark;
    QStringList other;
    for (const QString& meta : tags(page, QStringLiteral("meta"))) {
        const QString lower = meta.toLower();
        if (!lower.contains(u"theme-color")) continue;
        (lower.contains(u"dark") ? dark : other).append(meta);
    }
    // Tags that mention "dark" are tried first, and page order holds within each group. A colour
    // that cannot be parsed gives way to the next tag.
    for (const QString& meta : dark + other) {
        const auto content = attribute(meta, QStringLiteral("content"));
        if (!content) continue;
        if (auto color = parseColorText(SiteText::trimSpaces(*content))) return color;
    }
    return std::nullopt;
}

QList<QUrl> iconLinkURLs(const QStringList& linkTags, const QString& keyword, const QUrl& base) {
    QList<QUrl> urls;
    for (const QString& link : linkTags) {
        const QString rel =
            SiteText::trimSpaces(attribute(link, QStringLiteral("rel")).value_or(QString()))
                .toLower();
        // A substring test, so "icon" matches "shortcut icon" and "apple-touch-icon" alike. `rel`
        // is lower-cased, so `keyword` must be lower case.
        if (!rel.contains(keyword)) continue;
        const auto href = attribute(link, QStringLiteral("href"));
        if (!href) continue;
        // In HTML an ampersand in an address is written "&amp;": "/i?a=1&amp;b=2" must become
        // "/i?a=1&b=2" before it is parsed.
        const QString reference = SiteText::trimSpaces(*href).replace(amp(), QStringLiteral("&"));
        if (reference.isEmpty()) continue;
        const QUrl url = base.resolved(QUrl(reference));
        // An address still relative after resolving, as with an empty base, names no host to load
        // from.
        if (!url.isValid() || url.isRelative()) continue;
        const QString file = url.fileName();
        const qsizetype dot = file.lastIndexOf(u'.');
        // Leaves out vector icons by file extension, "svgz" included. The extension comes from the
        // path, so a query such as "?v=2" does not hide it.
        if (dot >= 0 && file.mid(dot + 1).toLower().startsWith(u"svg")) continue;
        urls.append(url);
    }
    return urls;
}

}  // namespace SiteHtml
