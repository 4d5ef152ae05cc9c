/*
 * Finds a site's name and colour by loading its home page and, when that page states no usable
 * theme colour, its icons one after another. Each load's callback starts the next step, and both
 * readHome and tryIcon lead to finish, which hands over the result and schedules the object's
 * deletion. One deadline, fixed when the look-up is made, is passed to all the loads, so a slow
 * home page leaves less time for the icons.
 */
#include <QBuffer>
#include <QImageReader>
#include <QPointer>

#include "companions/browser/SiteColors.h"
#include "companions/browser/sites/ColorText.h"
#include "companions/browser/sites/IconColor.h"
#include "companions/browser/sites/SiteFetcher.h"
#include "companions/browser/sites/SiteHtml.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// However large a home page, no more of it is read.
constexpr qint64 kMaxPageBytes = 400000;
// An icon file larger than this is not a site's icon.
constexpr qint64 kMaxIconBytes = 1000000;
// 1024 × 1024 is 1,048,576 pixels: a picture of exactly that size passes, one of 1025 × 1024 is
// refused.
constexpr qint64 kMaxIconPixels = 1024 * 1024;
constexpr int kIconAllocationMB = 16;
constexpr int kMaxIconsTried = 4;
// The whole look-up, home page and icons together.
constexpr double kLookUpSeconds = 20;

// A home path without a closing slash gets one first: "/shop" gives "/shop/favicon.ico", and an
// empty path gives "/favicon.ico".
QUrl withFile(const QUrl& home, const QString& file) {
    QUrl url = home;
    QString path = home.path();
    if (!path.endsWith(u'/')) path += u'/';
    url.setPath(path + file);
    return url;
}

QList<QUrl> defaultIcons(const QUrl& home) {
    return {withFile(home, QStringLiteral("apple-touch-icon.png")),
            withFile(home, QStringLiteral("favicon.ico"))};
}

// The picture in an icon file, refused from its header when it is larger
// than an icon can be.
QImage decodeIcon(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kIconAllocationMB);
    const QSize size = reader.size();
    // The product is taken in 64 bits, since two large int sides could overflow. A picture whose
    // size cannot be told before decoding passes here and is held by the allocation limit alone.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxIconPixels) return {};
    return reader.read();
}

// The steps of one look-up, each load awaited before the next.
class SiteLookUp : public QObject {
public:
    SiteLookUp(const QUrl& home, SiteFetcher& session, QObject* context,
               std::function<void(SiteColors::LookUpResult)> done)
        : QObject(&session),
          m_home(home),
          m_session(session),
          m_context(context),
          m_done(std::move(done)),
          m_deadline(Platform::get<Clock>().uptime() + kLookUpSeconds) {}

    void start() {
        m_session.load(m_home, kMaxPageBytes, m_deadline, this,
                       [this](std::optional<SiteFetcher::Answer> answer) { readHome(answer); });
    }

private:
    void readHome(const std::optional<SiteFetcher::Answer>& answer) {
        // Set before the answer is checked, so that a failed home page still leaves two icons to
        // try.
        m_candidates = defaultIcons(m_home);
        if (!answer || answer->status >= 400) {
            tryIcon(0);
            return;
        }
        const QString page = QString::fromUtf8(answer->body);
        const QUrl base = answer->finalUrl.isValid() ? answer->finalUrl : m_home;
        m_name = SiteHtml::siteNameFromMeta(page);
        if (const auto theme = SiteHtml::themeColorFromMeta(page);
            theme && isUsableThemeColor(*theme)) {
            finish(theme);
            return;
        }
        const QStringList links = SiteHtml::tags(page, QStringLiteral("link"));
        // Icons the page declares go before the default ones, and tryIcon stops after four. With
        // one touch icon and two plain icons declared the list holds five, so favicon.ico is not
        // tried.
        m_candidates = SiteHtml::iconLinkURLs(links, QStringLiteral("apple-touch-icon"), base) +
                       SiteHtml::iconLinkURLs(links, QStringLiteral("icon"), base) + m_candidates;
        tryIcon(0);
    }

    void tryIcon(int index) {
        if (index >= std::min<qsizetype>(kMaxIconsTried, m_candidates.size())) {
            finish(std::nullopt);
            return;
        }
        m_session.load(m_candidates.at(index), kMaxIconBytes, m_deadline, this,
                       [this, index](std::optional<SiteFetcher::Answer> answer) {
                           // The status does not matter: some sites answer
                           // their icon with an error page's status.
                           if (answer && !answer->cut) {
                               if (const auto color = dominantIconColor(decodeIcon(answer->body))) {
                                   finish(color);
                                   return;
                               }
                           }
                           tryIcon(index + 1);
                       });
    }

    void finish(std::optional<QColor> color) {
        // The name goes out even when no colour was found. Deletion is deferred because finish
        // runs inside a callback that still uses this object.
        if (m_context) m_done({color, m_name});
        deleteLater();
    }

    QUrl m_home;
    SiteFetcher& m_session;
    QPointer<QObject> m_context;
    std::function<void(SiteColors::LookUpResult)> m_done;
    double m_deadline;
    std::optional<QString> m_name;
    QList<QUrl> m_candidates;
};

}  // namespace

void SiteColors::lookUpSite(const QUrl& home, SiteFetcher& session, QObject* context,
                            std::function<void(LookUpResult)> done) {
    (new SiteLookUp(home, session, context, std::move(done)))->start();
}
