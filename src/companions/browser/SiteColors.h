#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <limits>
#include <optional>

#include "companions/browser/sites/SiteFetcher.h"

// Colours and names of the web sites shown in the browser, learnt from the
// page in front (a script the browser runs on it) and from each site's home
// page and icons. Kept in memory only, for the life of the process. A stored
// clear colour marks a site or page that gave no colour; callers never see it.
class SiteColors : public QObject {
    Q_OBJECT
public:
    struct LookUpResult {
        std::optional<QColor> color;
        std::optional<QString> name;
    };
    static SiteColors& shared();

    // Keys: lower-cased hosts.
    const QHash<QString, QColor>& colors() const { return m_colors; }
    const QHash<QString, QString>& names() const { return m_names; }
    // Keys: page addresses exactly as the browser reported them.
    const QHash<QString, QColor>& pageColors() const { return m_pageColors; }

    // The colour of a site, compared in lower case; none for "localhost",
    // names without a dot or with a space. Starts the site's look-up the
    // first time it is asked for.
    std::optional<QColor> colorForHost(const QString& host);
    std::optional<QColor> pageColorForHost(const QString& pageUrl) const;
    // The name to show for a site: the one learnt, else one made from the
    // page title or the host. Starts the site's look-up when none ran.
    QString siteNameForHost(const QString& host, const QString& title);
    // Samples the page in front unless a sample runs or the last one failed
    // less than 20 s ago.
    void samplePageIfDue();

    // Stores what a look-up found for a host; a name already known stays.
    void storeSiteLookUp(const QString& host, const LookUpResult& result);
    // Stores what the page script gave for the page at `sampledUrl`.
    void applyPageSample(const std::optional<QString>& result, const QString& sampledUrl);

    // The client of the look-ups; tests loosen its policy for their server.
    SiteFetcher& session() { return m_session; }

    // The site's name as a page title gives it, for a lower-cased host; none
    // when no part of the title names the site.
    static std::optional<QString> nameFromTitle(const QString& title, const QString& host);
    // The site's name made from a lower-cased host alone: its main label,
    // capitalised, or in capitals when it is three letters or fewer.
    static QString nameFromHost(const QString& host);
    // Reads a site's name and colour from its home page, else its icons'
    // colour; never fails: every failure ends without a colour. `done` runs
    // on the main thread unless `context` is gone.
    static void lookUpSite(const QUrl& home, SiteFetcher& session, QObject* context,
                           std::function<void(LookUpResult)> done);
    // The function that measures the page in front; its value is the JSON
    // text of the sample.
    static QString pageScript();

signals:
    void colorsChanged();
    void namesChanged();
    void pageColorsChanged();

private:
    friend class ServiceRegistry;
    SiteColors();
    void startSiteLookUp(const QString& host);
    static std::optional<QColor> visible(const QColor& color);

    QHash<QString, QColor> m_colors;
    QSet<QString> m_loading;
    QHash<QString, QString> m_names;
    QHash<QString, QColor> m_pageColors;
    double m_blockedUntil = -std::numeric_limits<double>::infinity();
    bool m_sampling = false;
    SiteFetcher m_session;
};
