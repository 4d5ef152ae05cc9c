#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "companions/browser/BrowserBridge.h"

// The tabs tool: every tab of every window of the browser, read when the
// panel is made and on request; a row brings its tab to the front, the tabs
// showing the page in front are marked, tabs that repeat an address close,
// and all titles and addresses can be copied as text.
class TabsPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {id, host, text, url, current} per tab, in the browser's order.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY tabsChanged)
    // The outcome of the last close or copy; empty before one.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    explicit TabsPanelModel(QObject* parent = nullptr);

    // "Title – address" per tab, one a line.
    static QString linksText(const QList<BrowserBridge::Tab>& tabs);
    // The host of an address without "www.", empty when it names none.
    static QString siteOf(const QString& url);

    QVariantList tabs() const;
    QString countText() const;
    QString message() const { return m_message; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void closeDuplicates();
    Q_INVOKABLE void copyAllLinks();

    // Replaces the list (the reader's answer; tests).
    void setTabs(const QList<BrowserBridge::Tab>& tabs);

signals:
    void tabsChanged();
    void messageChanged();

private:
    void setMessage(const QString& message);

    QList<BrowserBridge::Tab> m_tabs;
    QString m_message;
};
