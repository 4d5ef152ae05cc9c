#pragma once

#include <QtQml/qqmlregistration.h>

#include "companions/browser/BrowserKinds.h"
#include "companions/common/CompanionToolsModel.h"
#include "companions/common/WorkTimer.h"

// The browser tab's tool bar: the site's own tool first while the page in
// front belongs to a site with a panel, then the page, tabs, reading and
// time tools; the chosen one stored in "browser.tool". The choice follows
// the site: a site with a panel chooses its tool whenever the tab shows and
// whenever the page moves to it, and leaving it for another site returns
// to the page tool. On a page of no known site the page chip carries the
// site's own name.
class BrowserToolsModel : public CompanionToolsModel {
    Q_OBJECT
    QML_ELEMENT
    // The page's host, empty without a page.
    Q_PROPERTY(QString host READ host NOTIFY pageChanged)
    // The raw name of the page's site kind, which chooses the site panel.
    Q_PROPERTY(QString site READ site NOTIFY pageChanged)
    Q_PROPERTY(WorkTimer* workTimer READ workTimer CONSTANT)
public:
    explicit BrowserToolsModel(QObject* parent = nullptr);

    // The tools on offer for a page of this site kind, in the bar's order.
    static std::span<const Tool> toolsFor(SiteKind site);
    // The stored tool once the page's site is `site`.
    static QString syncedTool(SiteKind site, const QString& stored);

    QString host() const;
    QString site() const;
    WorkTimer* workTimer() const;

signals:
    void pageChanged();

protected:
    QString titleOf(const char* title) const override;
    std::span<const Tool> offered() const override;
    QString fallback() const override { return QStringLiteral("page"); }

private:
    void syncTool();

    SiteKind m_site;
};
