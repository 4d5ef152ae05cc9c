/*
 * Works the repository out anew from the shared browser bridge at each read or command and keeps
 * no copy, so passing on the bridge's page signal is enough to keep views current. Commands on the
 * repository build their text or address from its path and do nothing while that path is empty.
 */
#include "companions/browser/GitHubPanelModel.h"

#include <QUrl>

#include "companions/browser/BrowserBridge.h"

namespace {

struct Link {
    const char* title;
    const char* symbol;
    const char* suffix;
};

constexpr Link kLinks[] = {
    {"Kod", "chevron.left.forwardslash.chevron.right", ""},
    {"Issues", "exclamationmark.circle", "/issues"},
    {"Pull requesty", "arrow.triangle.pull", "/pulls"},
    {"Wydania", "shippingbox", "/releases"},
    {"Actions", "play.circle", "/actions"},
};

}  // namespace

GitHubPanelModel::GitHubPanelModel(QObject* parent) : QObject(parent) {
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this,
            &GitHubPanelModel::pageChanged);
    connect(&m_copy, &CopyConfirmation::changed, this, &GitHubPanelModel::copiedChanged);
}

QString GitHubPanelModel::repositoryAddress(const QString& path) {
    return QStringLiteral("https://github.com/") + path;
}

QString GitHubPanelModel::cloneCommand(const QString& path) {
    return QStringLiteral("git clone ") + repositoryAddress(path) + QStringLiteral(".git");
}

QVariantList GitHubPanelModel::links() {
    QVariantList list;
    for (const Link& link : kLinks)
        list << QVariantMap{
            {"title", tr(link.title)}, {"symbol", link.symbol}, {"suffix", link.suffix}};
    return list;
}

QString GitHubPanelModel::repository() const {
    const BrowserBridge& bridge = BrowserBridge::shared();
    // No page and a page without a repository both give the empty string, the one value the
    // commands test for.
    if (!bridge.page()) return {};
    return BrowserBridge::repositoryPath(bridge.pageURL()).value_or(QString());
}

void GitHubPanelModel::copyName() {
    const QString path = repository();
    if (!path.isEmpty()) m_copy.copyText(path, path);
}

void GitHubPanelModel::copyClone() {
    const QString path = repository();
    if (!path.isEmpty()) m_copy.copyText(cloneCommand(path), QStringLiteral("git clone"));
}

void GitHubPanelModel::copyLink() {
    const BrowserBridge& bridge = BrowserBridge::shared();
    if (bridge.page()) m_copy.copyText(bridge.pageURL(), QStringLiteral("link"));
}

// The suffix is appended as it stands, so it must bring its own slash; the empty suffix of the
// first link opens the repository itself.
void GitHubPanelModel::openPage(const QString& suffix) {
    const QString path = repository();
    if (path.isEmpty()) return;
    // Strict parsing rejects characters a URL may not hold instead of repairing them, and then
    // nothing is opened.
    const QUrl url(repositoryAddress(path) + suffix, QUrl::StrictMode);
    if (url.isValid()) BrowserBridge::shared().openURL(url);
}
