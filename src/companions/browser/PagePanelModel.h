#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <optional>

#include "companions/browser/CopyConfirmation.h"

// The page tool: the page in front with its title and address, copied as a
// link or as a Markdown link, shown as a QR code, and its reading time at
// 200 words a minute. Reads the page again when made.
class PagePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(QString url READ url NOTIFY pageChanged)
    // Why the browser's pages cannot be read; empty while they can.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(bool showQR READ showQR NOTIFY showQRChanged)
    // The address as a QR code; null when it does not fit one.
    Q_PROPERTY(QImage qrImage READ qrImage NOTIFY pageChanged)
    // The reading time; while the page is read, or where it was too large to
    // read whole, says so instead.
    Q_PROPERTY(QString readingText READ readingText NOTIFY readingChanged)
    Q_PROPERTY(bool readingCut READ readingCut NOTIFY readingChanged)
    // The browser shows a page it has not made readable yet.
    Q_PROPERTY(bool pageBusy READ pageBusy NOTIFY pageBusyChanged)
    Q_PROPERTY(QString copied READ copied NOTIFY copiedChanged)
public:
    static constexpr int kWordsPerMinute = 200;
    // A page the browser is still taking in is asked again this often, and
    // for no longer than this after the press.
    static constexpr double kBusyRetry = 1.0;
    static constexpr double kBusyPatience = 60.0;

    explicit PagePanelModel(QObject* parent = nullptr);

    // The page's title; without one its host without "www.", else the
    // address itself.
    static QString displayTitle(const QString& title, const QString& url);
    // "[title](address)", the title's and the address's characters that
    // would end either part, or start markup, escaped.
    static QString markdownLink(const QString& title, const QString& url);
    // "250 słów · ok. 1 min czytania": the minutes rounded, at least 1.
    static QString readingText(int words);

    bool hasPage() const;
    QString title() const;
    QString url() const;
    QString problem() const;
    bool showQR() const { return m_showQR; }
    QImage qrImage() const;
    QString readingText() const;
    bool readingCut() const { return m_readingCut; }
    bool pageBusy() const;
    QString copied() const { return m_copy.label(); }

    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void copyMarkdown();
    Q_INVOKABLE void toggleQR();
    // Counts the words of the page's text; keeps the last count when the
    // text cannot be read, and says so when the page is too large to read
    // whole rather than count a part.
    Q_INVOKABLE void countReadingTime();

signals:
    void pageChanged();
    void problemChanged();
    void showQRChanged();
    void readingChanged();
    void copiedChanged();
    void pageBusyChanged();

private:
    // One read of the page for the count started at `startedAt`.
    void readPage(int count, double startedAt);
    void setReading(std::optional<int> words, bool cut, bool counting);

    bool m_showQR = false;
    std::optional<int> m_readingWords;
    bool m_readingCut = false;
    bool m_counting = false;
    int m_count = 0;  // the press whose answer is awaited; a page change forgets it
    CopyConfirmation m_copy;
};
