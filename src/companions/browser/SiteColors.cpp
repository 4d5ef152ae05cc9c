/*
 * Finds colours and names for sites in two ways and caches them. Asking for a host's colour or
 * name starts a look-up of its home page, whose answer fills m_colors and, if still unset,
 * m_names. samplePageIfDue runs a script in the front page, whose answer fills m_pageColors by
 * address and may replace the name. Requests return at once with what is held, and the signals
 * tell when to ask again. A transparent colour in either store means that none was found, and
 * visible() turns it into no value.
 */
#include "companions/browser/SiteColors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/sites/ColorText.h"
#include "companions/browser/sites/SiteText.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

// After a sample that failed, the next waits this long.
constexpr double kBlockAfterFailure = 20;
// Page colours kept before the store starts afresh.
constexpr qsizetype kMaxPageColors = 200;
// The least part of the window a page colour must cover.
constexpr double kMinShare = 0.002;

// The script's share is the colour's weight over the window's area, so in a window of 1440 by 900
// the accent needs a weight above 2592 square pixels.
std::optional<QColor> accentOf(const QJsonObject& sample) {
    const QJsonValue accent = sample.value(u"accent");
    const QJsonValue share = sample.value(u"share");
    if (!accent.isArray() || !share.isDouble() || share.toDouble() <= kMinShare)
        return std::nullopt;
    const QJsonArray channels = accent.toArray();
    if (channels.size() != 3) return std::nullopt;
    // JSON has no NaN, so a channel the script could not work out arrives as null, and one such
    // channel drops the whole accent.
    if (!std::all_of(channels.begin(), channels.end(),
                     [](const QJsonValue& v) { return v.isDouble(); }))
        return std::nullopt;
    auto unit = [&channels](int i) {
        return float(std::clamp(channels[i].toDouble() / 255.0, 0.0, 1.0));
    };
    return QColor::fromRgbF(unit(0), unit(1), unit(2));
}

// A measured accent outranks the declared theme colour, which counts only if it parses and is
// usable.
QColor pageColorOf(const QJsonObject& sample) {
    if (const auto accent = accentOf(sample)) return *accent;
    const QJsonValue theme = sample.value(u"theme");
    if (theme.isString()) {
        const auto color = parseColorText(theme.toString());
        if (color && isUsableThemeColor(*color)) return *color;
    }
    return Qt::transparent;
}

}  // namespace

SiteColors& SiteColors::shared() {
    return ServiceRegistry::get<SiteColors>();
}

SiteColors::SiteColors() : m_session(this) {}

// The first request for a host gives nothing and starts the look-up. Text without a dot or with a
// space is turned away before that.
std::optional<QColor> SiteColors::colorForHost(const QString& host) {
    const QString key = host.toLower();
    if (!key.contains(u'.') || key.contains(u' ') || key == u"localhost") return std::nullopt;
    const auto found = m_colors.constFind(key);
    if (found != m_colors.constEnd()) return visible(*found);
    startSiteLookUp(key);
    return std::nullopt;
}

std::optional<QColor> SiteColors::pageColorForHost(const QString& pageUrl) const {
    return visible(m_pageColors.value(pageUrl));
}

QString SiteColors::siteNameForHost(const QString& host, const QString& title) {
    const QString key = host.toLower();
    const QString known = m_names.value(key);
    if (!known.isEmpty()) return known;
    // m_colors doubles as the record of finished look-ups, so a host whose look-up brought no name
    // is not asked again and keeps the guess below.
    if (!m_colors.contains(key)) startSiteLookUp(key);
    return nameFromTitle(title, key).value_or(nameFromHost(key));
}

void SiteColors::startSiteLookUp(const QString& host) {
    if (m_loading.contains(host)) return;
    QUrl home;
    home.setScheme(QStringLiteral("https"));
    home.setHost(host);
    home.setPath(QStringLiteral("/"));
    if (!home.isValid() || home.host().isEmpty()) return;
    // Marked before the request, because the answer removes the mark; in the other order an answer
    // given at once would leave the host marked for good.
    m_loading.insert(host);
    lookUpSite(home, m_session, this,
               [this, host](const LookUpResult& result) { storeSiteLookUp(host, result); });
}

void SiteColors::storeSiteLookUp(const QString& host, const LookUpResult& result) {
    m_loading.remove(host);
    // Stored even without a colour, or each later request would start the look-up again.
    m_colors.insert(host, result.color.value_or(QColor(Qt::transparent)));
    emit colorsChanged();
    // A name sampled from the page while the look-up ran is kept.
    if (result.name && !m_names.contains(host)) {
        m_names.insert(host, *result.name);
        emit namesChanged();
    }
}

void SiteColors::samplePageIfDue() {
    if (m_sampling) return;
    // After a failure at uptime 100 this holds samples back up to and including 120.
    if (Platform::get<Clock>().uptime() <= m_blockedUntil) return;
    const auto& page = BrowserBridge::shared().page();
    if (!page || !page->url.startsWith(u"http")) return;
    // Set before the call, since the answer clears it; set afterwards, it would stay up after an
    // immediate answer and stop further samples.
    m_sampling = true;
    // The bridge answers on this thread, at once when no browser can run it,
    // and not at all once this object is gone.
    BrowserBridge::shared().runJavaScript(
        pageScript(), {}, this, [this, sampled = page->url](std::optional<QString> result) {
            applyPageSample(result, sampled);
        });
}

void SiteColors::applyPageSample(const std::optional<QString>& result, const QString& sampledUrl) {
    m_sampling = false;
    const QJsonDocument document =
        result ? QJsonDocument::fromJson(result->toUtf8()) : QJsonDocument();
    // A missing result, broken JSON and JSON that is not an object all end here, leaving the
    // stores as they were.
    if (!document.isObject()) {
        m_blockedUntil = Platform::get<Clock>().uptime() + kBlockAfterFailure;
        return;
    }
    const QJsonObject sample = document.object();

    // The name belongs to the page in front now, which may have changed.
    if (const auto host = BrowserBridge::shared().pageHost()) {
        const QString key = host->toLower();
        const QJsonValue name = sample.value(u"name");
        const auto cleaned = name.isString() ? SiteText::siteName(name.toString()) : std::nullopt;
        if (cleaned && m_names.value(key) != *cleaned) {
            m_names.insert(key, *cleaned);
            emit namesChanged();
        }
    }

    const QColor color = pageColorOf(sample);
    const auto held = m_pageColors.constFind(sampledUrl);
    if (held != m_pageColors.constEnd() && *held == color) return;
    // Checked before the insert, so the store can reach 201 entries; the next change then empties
    // it first.
    if (m_pageColors.size() > kMaxPageColors) m_pageColors.clear();
    m_pageColors.insert(sampledUrl, color);
    emit pageColorsChanged();
}

// A page address not in the store reads as an invalid colour, a recorded miss as a transparent
// one; callers get no value for both.
std::optional<QColor> SiteColors::visible(const QColor& color) {
    if (!color.isValid() || color.alpha() == 0) return std::nullopt;
    return color;
}

// Greys and dark colours are skipped: the highest channel must reach 70 and the spread be at least
// 0.3 of it. Channels are divided by 40 and rounded to name the bin, so 24, 119, 242 falls in
// "1-3-6"; the accent is the weighted mean of the heaviest bin. Text weighs half its estimated
// ink, at most half the element's area: 100 characters at 16 px give 100 * 256 * 0.25 * 0.5 =
// 3200. Measuring stops after 5000 visible elements, which bounds the work on long pages.
QString SiteColors::pageScript() {
    // The lively colours that cover the visible page, weighed by area: each
    // element's background, its own text and its top border, in bins of
    // similar colours; plus the page's declared theme colour and site name.
    return QStringLiteral(R"JS(function () {
  function rgbOf(text) {
    if (!text) return null;
    var open = text.indexOf("("), close = text.indexOf(")");
    if (open < 0 || close < 0) return null;
    var n = text.slice(open + 1, close).split(/[ ,/]+/).map(parseFloat);
    if (n.length < 3 || isNaN(n[0])) return null;
    if (n.length > 3 && n[3] < 0.5) return null;
    return [n[0], n[1], n[2]];
  }
  var W = window.innerWidth || 1440, H = window.innerHeight || 900;
  var bins = {}, order = [];
  function add(c, w) {
    if (!(w > 0) || !c) return;
    var hi = Math.max(c[0], c[1], c[2]), lo = Math.min(c[0], c[1], c[2]);
    if (hi < 70 || (hi - lo) / hi < 0.3) return;
    var key = Math.round(c[0] / 40) + "-" + Math.round(c[1] / 40) + "-" + Math.round(c[2] / 40);
    var bin = bins[key];
    if (!bin) { bin = bins[key] = {w: 0, r: 0, g: 0, b: 0}; order.push(key); }
    bin.w += w; bin.r += w * c[0]; bin.g += w * c[1]; bin.b += w * c[2];
  }
  var all = document.querySelectorAll("body, body *"), counted = 0;
  for (var i = 0; i < all.length && counted < 5000; i++) {
    var el = all[i], r = el.getBoundingClientRect();
    if (r.width < 6 || r.height < 6 || r.bottom < 0 || r.top > H || r.right < 0 || r.left > W) continue;
    counted++;
    var area = Math.min(r.width, W) * Math.min(r.height, H);
    var own = 0;
    for (var t = el.firstChild; t; t = t.nextSibling)
      if (t.nodeType === 3) own += t.textContent.trim().length;
    var style = getComputedStyle(el);
    var font = parseFloat(style.fontSize) || 14;
    add(rgbOf(style.backgroundColor), area);
    add(rgbOf(style.color), Math.min(area, own * font * font * 0.25) * 0.5);
    add(rgbOf(style.borderTopColor), parseFloat(style.borderTopWidth) > 0 ? area * 0.01 : 0);
  }
  var best = null;
  for (var k = 0; k < order.length; k++) if (!best || bins[order[k]].w > best.w) best = bins[order[k]];
  var theme = document.querySelector("meta[name=theme-color]");
  var site = document.querySelector('meta[property="og:site_name"],meta[name="application-name"],meta[name="apple-mobile-web-app-title"]');
  return JSON.stringify({
    name: site ? site.getAttribute("content") : null,
    url: location.href,
    accent: best ? [best.r / best.w, best.g / best.w, best.b / best.w] : null,
    share: best ? best.w / (W * H) : 0,
    theme: theme ? theme.getAttribute("content") : null
  });
})JS");
}
