#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <QUrl>
#include <optional>

#include "companions/browser/BrowserScripts.h"
#include "companions/browser/CopyConfirmation.h"

class QNetworkAccessManager;

// The video site's tool: the video's thumbnail (dragged out as its largest
// picture's address), its position, length and speed read from the page
// every 2 s while the panel shows (from the browser's media player where no
// page script runs), and copies of its short link, of the link at the
// current moment and of its picture.
class VideoPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY pageChanged)
    // The panel's thumbnail, null while it loads or when it did not.
    Q_PROPERTY(QImage thumbnail READ thumbnail NOTIFY thumbnailChanged)
    // The address a drag of the thumbnail carries.
    Q_PROPERTY(QUrl dragAddress READ dragAddress NOTIFY pageChanged)
    // "1:23 / 3:32 · 1×", empty while the video's state is unknown.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    // Why the video's state cannot be read; empty while it can.
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
    Q_PROPERTY(QString copied READ copied NOTIFY copiedChanged)
public:
    static constexpr double kPollInterval = 2.0;

    explicit VideoPanelModel(QObject* parent = nullptr);
    ~VideoPanelModel() override;

    // "m:ss" below an hour, "h:mm:ss" from one; "0:00" for negative,
    // infinite and undefined values.
    static QString timeText(double seconds);
    // "1×", "1.25×".
    static QString speedText(double rate);
    // The page title without the site's " - YouTube" ending; "YouTube"
    // when nothing is left.
    static QString videoTitle(const QString& pageTitle);
    static QUrl thumbnailAddress(const QString& videoID, const QString& picture);
    // The server of the pictures, "https://" and the site's picture host;
    // tests serve their own.
    static void setThumbnailServer(const QString& server);
    static QString shortLink(const QString& videoID);

    QString title() const;
    bool hasVideo() const { return videoID().has_value(); }
    QImage thumbnail() const { return m_thumbnail; }
    QUrl dragAddress() const;
    QString statusText() const;
    QString hint() const;
    QString copied() const { return m_copy.label(); }

    Q_INVOKABLE void poll();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void copyMomentLink();
    Q_INVOKABLE void copyThumbnail();

signals:
    void pageChanged();
    void thumbnailChanged();
    void statusChanged();
    void hintChanged();
    void copiedChanged();

private:
    std::optional<QString> videoID() const;
    void loadThumbnail();
    void setStatus(std::optional<BrowserScripts::VideoState> status);
    void setNoScript(bool noScript);
    QNetworkAccessManager& network();

    std::optional<BrowserScripts::VideoState> m_status;
    bool m_noScript = false;
    QImage m_thumbnail;
    QString m_thumbnailID;
    CopyConfirmation m_copy;
    QNetworkAccessManager* m_network = nullptr;
};
