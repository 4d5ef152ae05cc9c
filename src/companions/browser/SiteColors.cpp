#include "companions/browser/SiteColors.h"

#include "platform/ServiceRegistry.h"

SiteColors& SiteColors::shared() {
    return ServiceRegistry::get<SiteColors>();
}

void SiteColors::setColor(const QString& host, const QColor& color) {
    m_colors.insert(host.toLower(), color);
    emit colorsChanged();
}

void SiteColors::setPageColor(const QString& key, const QColor& color) {
    m_pageColors.insert(key, color);
    emit pageColorsChanged();
}

std::optional<QColor> SiteColors::colorForHost(const QString& host) const {
    const QString key = host.toLower();
    if (!key.contains('.') || key.contains(' ') || key == u"localhost") return std::nullopt;
    return visible(m_colors.value(key));
}

std::optional<QColor> SiteColors::pageColorForHost(const QString& key) const {
    return visible(m_pageColors.value(key));
}

void SiteColors::samplePageIfDue() {}

std::optional<QColor> SiteColors::visible(const QColor& color) {
    if (!color.isValid() || color.alpha() == 0) return std::nullopt;
    return color;
}
