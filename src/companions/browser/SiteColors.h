#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

// Colours sampled from web sites (by host) and from single pages (by the
// page's address). A stored clear colour counts as no colour.
class SiteColors : public QObject {
    Q_OBJECT
public:
    static SiteColors& shared();

    const QHash<QString, QColor>& colors() const { return m_colors; }
    void setColor(const QString& host, const QColor& color);
    const QHash<QString, QColor>& pageColors() const { return m_pageColors; }
    void setPageColor(const QString& key, const QColor& color);

    // The colour of a site: only for real host names (with a dot, without
    // spaces, not "localhost"), compared in lower case.
    std::optional<QColor> colorForHost(const QString& host) const;
    std::optional<QColor> pageColorForHost(const QString& key) const;

    // Asks the browser for the colours of the page in front, unless a
    // sampling is running. Sampling needs the browser's page scripting,
    // which the browser companion provides; until then nothing is sampled.
    void samplePageIfDue();

signals:
    void colorsChanged();
    void pageColorsChanged();

private:
    friend class ServiceRegistry;
    SiteColors() = default;
    static std::optional<QColor> visible(const QColor& color);

    QHash<QString, QColor> m_colors;
    QHash<QString, QColor> m_pageColors;
};
