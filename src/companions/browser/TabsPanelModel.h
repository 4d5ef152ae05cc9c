#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "companions/browser/BrowserBridge.h"
#include "core/KeyedListModel.h"

// The tabs tool: every tab of every window of the browser, read when the
// panel is made and on request; a row brings its tab to the front, the tabs
// showing the page in front are marked, tabs that repeat an address close,
// and all titles and addresses can be copied as text. A browser read
// through its accessible tree tells only the address of the tab it shows:
// while the list misses addresses, it is read again whenever the page in
// front changes, so that the mark follows the tab in front.
class TabsPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {id, host, text, url, current} per tab, in the browser's order.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    // The same rows keyed by the tab's id, so that a new reading keeps the
    // rows (and the list's place) that stay.
    Q_PROPERTY(KeyedListModel* rows READ rows CONSTANT)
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
    KeyedListModel* rows() { return &m_rows; }
    QString countText() const;
    QString message() const { return m_message; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void closeDuplicates();
    // Copies the lines of the tabs whose address is known, and says how
    // many, and why the others are left out.
    Q_INVOKABLE void copyAllLinks();

    // Replaces the list (the reader's answer; tests).
    void setTabs(const QList<BrowserBridge::Tab>& tabs);

signals:
    void tabsChanged();
    void messageChanged();

private:
    void setMessage(const QString& message);
    void pageChanged();
    void showRows();
    // What gives the addresses the browser's tree keeps to itself.
    static QString addressHint();

    QList<BrowserBridge::Tab> m_tabs;
    KeyedListModel m_rows{"tabId", "tab"};
    QString m_message;
    QString m_frontURL;
    bool m_reading = false;
    bool m_readAgain = false;
};
