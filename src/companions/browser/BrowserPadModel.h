#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "companions/browser/BrowserKinds.h"
#include "companions/common/CompanionAction.h"

// The browser tab's command pad: one page per shortcut group of the site in
// front, then the browser's own, the page stored in "browser.padPage" and
// reset to the first whenever the page's site changes; whether a browser
// runs and its name, and why the last shortcut was not typed.
class BrowserPadModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The stored page brought within the pages; the stored value stays.
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(QString shortAppName READ shortAppName NOTIFY changed)
    Q_PROPERTY(QString keyNotice READ keyNotice NOTIFY changed)
public:
    explicit BrowserPadModel(QObject* parent = nullptr);

    // Commands as the keys read them, each with the symbol and colour of
    // its social look.
    static QVariantList keys(const QList<CompanionAction>& actions);

    int page() const;
    int pageCount() const;
    QString pageTitle() const;
    QVariantList actions() const;
    bool running() const;
    QString appName() const;
    QString shortAppName() const;
    QString keyNotice() const;

    Q_INVOKABLE void choosePage(int page);
    Q_INVOKABLE void perform(const QString& id);

signals:
    void changed();

private:
    SiteKind m_site;
};
