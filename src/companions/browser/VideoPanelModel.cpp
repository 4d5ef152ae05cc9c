/*
 * Bridges the shared browser connection to a QML panel. A page change in BrowserBridge reloads the
 * thumbnail, while a repeating clock call asks for the video's state. Both start from videoID(),
 * which reads the bridge's current page anew, so the model keeps no copy of that page. Answers
 * come back through callbacks and reach the panel through setters that signal only real changes.
 * The state poll and the moment link share one fallback: the page script first, then the browser's
 * media player, and the hint when neither answers.
 */
#include "companions/browser/VideoPanelModel.h"

#include <QNetworkAccessManager>
#include <cmath>
#include <limits>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/BrowserScripts.h"
#include "companions/browser/ThumbnailFetch.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// Returned by reference so that setThumbnailServer() can replace it. The value is shared by all
// models in the process and is read each time an address is built.
QString& thumbnailServer() {
    static QString server = QStringLiteral("https://i.ytimg.com");
    return server;
}

constexpr char kShortLinkHost[] = "youtu.be";
constexpr char kSiteEnding[] = " - YouTube";

}  // namespace

VideoPanelModel::VideoPanelModel(QObject* parent) : QObject(parent) {
    // The signal goes out before the load, so the panel rereads title and address even when the
    // video, and with it the thumbnail, stays the same.
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this, [this] {
        emit pageChanged();
        loadThumbnail();
    });
    // hint() words its text by browser, so a change of browser can change the text while
    // m_noScript stays as it was.
    connect(&BrowserBridge::shared(), &BrowserBridge::browserChanged, this,
            &VideoPanelModel::hintChanged);
    connect(&m_copy, &CopyConfirmation::changed, this, &VideoPanelModel::copiedChanged);
    // A page may already be open when the panel is created. The bridge signals only later changes,
    // so the first thumbnail and state are asked for here.
    loadThumbnail();
    poll();
    Platform::get<Clock>().every(kPollInterval, 0.2, this, [this] { poll(); });
}

VideoPanelModel::~VideoPanelModel() = default;

QString VideoPanelModel::timeText(double seconds) {
    // Written as a negated comparison because NaN fails every comparison: "seconds < 0" would let
    // it through to the integer cast.
    if (!(seconds >= 0) || std::isinf(seconds)) return QStringLiteral("0:00");
    // Casting a double beyond the qint64 range is undefined, so huge lengths are capped first.
    // Fractions are dropped: 83.9 gives 83 and "1:23", and 3725 gives "1:02:05".
    const qint64 s = seconds >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(seconds);
    if (s < 3600) return QString::asprintf("%lld:%02lld", s / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}

QString VideoPanelModel::speedText(double rate) {
    const bool whole = std::isfinite(rate) && rate == std::floor(rate);
    // "%g" turns large whole numbers into exponents (1000000 becomes "1e+06"), so whole rates use
    // "%.0f". Fractions keep "%g", which drops trailing zeros: 1.25 stays "1.25".
    return QString::asprintf(whole ? "%.0f" : "%g", rate) + u'×';
}

QString VideoPanelModel::videoTitle(const QString& pageTitle) {
    QString title = pageTitle;
    if (title.endsWith(QLatin1String(kSiteEnding))) title.chop(int(strlen(kSiteEnding)));
    return title.isEmpty() ? QStringLiteral("YouTube") : title;
}

// For the ID "abc" and the picture "mqdefault" the path is /vi/abc/mqdefault.jpg. StrictMode makes
// a malformed address an invalid URL instead of having Qt repair it.
QUrl VideoPanelModel::thumbnailAddress(const QString& videoID, const QString& picture) {
    return QUrl(QStringLiteral("%1/vi/%2/%3.jpg").arg(thumbnailServer(), videoID, picture),
                QUrl::StrictMode);
}

void VideoPanelModel::setThumbnailServer(const QString& server) {
    thumbnailServer() = server;
}

QString VideoPanelModel::shortLink(const QString& videoID) {
    return QStringLiteral("https://%1/%2").arg(kShortLinkHost, videoID);
}

QString VideoPanelModel::title() const {
    return videoTitle(BrowserBridge::shared().pageTitle());
}

// Built from the ID alone with no request, so the largest picture is named without knowing whether
// the server has it.
QUrl VideoPanelModel::dragAddress() const {
    const auto id = videoID();
    return id ? thumbnailAddress(*id, "maxresdefault") : QUrl();
}

QString VideoPanelModel::statusText() const {
    if (!m_status) return {};
    return timeText(m_status->time) + QStringLiteral(" / ") + timeText(m_status->duration) +
           QStringLiteral(" · ") + speedText(m_status->rate);
}

QString VideoPanelModel::hint() const {
    if (!m_noScript) return {};
    // Page scripts reach only Chromium, over its DevTools port.
    if (BrowserBridge::shared().browser() == BrowserBridge::Browser::Chrome)
        return tr("Czas filmu: uruchom Chromium z --remote-debugging-port=%1 i włącz połączenie "
                  "DevTools w ustawieniach")
            .arg(Settings::browserDevToolsPort.value());
    return tr(
        "Czas filmu: ta przeglądarka nie uruchamia tu skryptów stron – czas i link z "
        "momentem działają w Chromium z połączeniem DevTools");
}

void VideoPanelModel::poll() {
    if (!videoID()) {
        setStatus(std::nullopt);
        return;
    }
    // The answer arrives later, through a callback tied to this object. An empty answer means that
    // no script ran, and only then is the media player asked.
    BrowserBridge::shared().runJavaScript(
        BrowserScripts::videoStateFunction, {}, this, [this](std::optional<QString> answer) {
            if (answer) {
                setNoScript(false);
                setStatus(BrowserScripts::videoState(*answer));
                return;
            }
            // Without a page script the browser's media player may know.
            BrowserBridge::shared().playerVideoState(
                this, [this](std::optional<BrowserScripts::VideoState> state) {
                    setNoScript(!state);
                    if (state) setStatus(state);
                });
        });
}

void VideoPanelModel::copyLink() {
    if (const auto id = videoID()) m_copy.copyText(shortLink(*id), QStringLiteral("link"));
}

void VideoPanelModel::copyMomentLink() {
    const auto id = videoID();
    if (!id) return;
    // The link is built before the browser is asked, so it keeps the video that was open at the
    // click even if the page changes before the answer comes.
    const auto copyMoment = [this, link = shortLink(*id)](qint64 seconds) {
        m_copy.copyText(link + QStringLiteral("?t=") + QString::number(seconds),
                        timeText(double(seconds)));
    };
    BrowserBridge::shared().runJavaScript(
        BrowserScripts::videoMomentFunction, {}, this,
        [this, copyMoment](std::optional<QString> answer) {
            if (answer) {
                // A script that ran but gave no moment ends here with the hint. The media player
                // is asked only when no script answered.
                if (const auto seconds = BrowserScripts::videoMoment(*answer))
                    copyMoment(*seconds);
                else
                    setNoScript(true);
                return;
            }
            BrowserBridge::shared().playerVideoState(
                this, [this, copyMoment](std::optional<BrowserScripts::VideoState> state) {
                    if (state)
                        copyMoment(qint64(std::floor(state->time)));
                    else
                        setNoScript(true);
                });
        });
}

void VideoPanelModel::copyThumbnail() {
    const auto id = videoID();
    if (!id) return;
    ThumbnailFetch::firstPicture(
        network(), {thumbnailAddress(*id, "maxresdefault"), thumbnailAddress(*id, "hqdefault")},
        this, [this](const QImage& image) {
            if (!image.isNull()) m_copy.copyImage(image, tr("miniatura"));
        });
}

std::optional<QString> VideoPanelModel::videoID() const {
    const BrowserBridge& bridge = BrowserBridge::shared();
    if (!bridge.page()) return std::nullopt;
    return BrowserBridge::videoID(bridge.pageURL());
}

void VideoPanelModel::loadThumbnail() {
    const QString id = videoID().value_or(QString());
    // Page changes within one video stop here, so its picture is not fetched again. Without a
    // video the ID is empty, which equals the initial m_thumbnailID, so a start on another page
    // emits nothing.
    if (id == m_thumbnailID) return;
    m_thumbnailID = id;
    // The old picture goes at once, so the panel never shows it beside the next video's title
    // while the new one loads.
    m_thumbnail = QImage();
    emit thumbnailChanged();
    if (id.isEmpty()) return;
    ThumbnailFetch::firstPicture(network(), {thumbnailAddress(id, "mqdefault")}, this,
                                 [this, id](const QImage& image) {
                                     // Replies can arrive after the page has moved on. One for an
                                     // earlier ID is dropped, or it would overwrite the current
                                     // video's thumbnail.
                                     if (id != m_thumbnailID) return;
                                     m_thumbnail = image;
                                     emit thumbnailChanged();
                                 });
}

void VideoPanelModel::setStatus(std::optional<BrowserScripts::VideoState> status) {
    // Polls repeat every few seconds, so an unchanged state, such as a paused video's, must not
    // make the panel update.
    if (m_status == status) return;
    m_status = status;
    emit statusChanged();
}

void VideoPanelModel::setNoScript(bool noScript) {
    if (m_noScript == noScript) return;
    m_noScript = noScript;
    emit hintChanged();
}

QNetworkAccessManager& VideoPanelModel::network() {
    // Created on first use. The model is its parent and deletes it, so the pointer needs no
    // cleanup of its own.
    if (!m_network) m_network = new QNetworkAccessManager(this);
    return *m_network;
}
