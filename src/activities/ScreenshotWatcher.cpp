#include "activities/ScreenshotWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>

#include "activities/Activity.h"
#include "activities/ActivityCenter.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/ScreenshotTool.h"
#include "platform/ServiceRegistry.h"
#include "platform/Workspace.h"

namespace {

constexpr double kActivityDuration = 8;
constexpr qint64 kFreshness = 30;  // seconds: older files are not new screenshots
constexpr double kRecheck = 0.1;
constexpr qint64 kMaxScreenshotBytes = 256LL * 1024 * 1024;
constexpr int kPostGrowingAfter = 20;  // readings
// A file that stays empty (deleted at once, or never written) is given up
// after about 5 s.
constexpr int kGiveUpEmptyAfter = 50;

// Desktop screenshot tools write these; anything else in the folder is not
// a screenshot.
const QStringList& screenshotSuffixes() {
    static const QStringList suffixes{"png", "jpg", "jpeg", "webp"};
    return suffixes;
}

QDateTime createdAt(const QFileInfo& info) {
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

}  // namespace

ScreenshotWatcher& ScreenshotWatcher::shared() {
    return ServiceRegistry::get<ScreenshotWatcher>();
}

ScreenshotWatcher::ScreenshotWatcher() : m_started(Platform::get<Clock>().now()) {
    connect(&m_folderSource, &FolderWatch::changed, this, &ScreenshotWatcher::scanFolder);
    connect(&m_folderSource, &FolderWatch::fileWritten, this, &ScreenshotWatcher::finished);
}

bool ScreenshotWatcher::isEnabled() const {
    if (m_forceUntil && Platform::get<Clock>().now() < *m_forceUntil) return true;
    return Settings::screenshotCards.value();
}

void ScreenshotWatcher::start() {
    applySystemThumbnail();
    // Files made before this are not new screenshots.
    m_started = Platform::get<Clock>().now();
    watchFolder();
}

void ScreenshotWatcher::applySystemThumbnail() {
    auto& tool = Platform::get<ScreenshotTool>();
    if (!tool.controlsThumbnail()) return;
    const bool hide = isEnabled() && Settings::hideSystemScreenshot.value();
    const std::optional<bool> shown = tool.showsThumbnail();
    if (hide) {
        if (shown == false) return;
        Settings::changedSystemScreenshot.set(true);
        m_queue.async([] { Platform::get<ScreenshotTool>().setShowsThumbnail(false); });
    } else if (shown == false && Settings::changedSystemScreenshot.value()) {
        Settings::changedSystemScreenshot.set(false);
        m_queue.async([] { Platform::get<ScreenshotTool>().setShowsThumbnail(true); });
    }
}

void ScreenshotWatcher::watchFolder() {
    const QStringList folders = Platform::get<ScreenshotTool>().screenshotFolders();
    if (m_watchedFolders == folders) return;
    m_watchedFolders = folders;
    // Folders missing now are watched from when they appear.
    m_folderSource.setFolders(folders);
}

void ScreenshotWatcher::scanFolder() {
    if (!isEnabled()) return;
    // Listing and reading dates touch the disk: done on the queue.
    m_queue.run<QList<Entry>>(
        this, [folders = m_watchedFolders] { return listFolders(folders); },
        [this](QList<Entry> entries) { consider(entries); });
}

QList<ScreenshotWatcher::Entry> ScreenshotWatcher::listFolders(const QStringList& folders) {
    QList<Entry> entries;
    for (const QString& folder : folders) {
        const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo& info : infos)
            if (info.isFile() && !info.isSymLink())
                entries.append({info.absoluteFilePath(), createdAt(info), info.suffix()});
    }
    return entries;
}

void ScreenshotWatcher::consider(const QList<Entry>& entries) {
    const QDateTime now = Platform::get<Clock>().now();
    for (const Entry& entry : entries) {
        if (m_unfinished.contains(entry.path)) {
            // Changed since it failed to decode: try once more.
            m_unfinished.remove(entry.path);
            waitUntilStable(entry.path, -1, 0);
            continue;
        }
        if (m_seen.contains(entry.path)) continue;
        if (!entry.created.isValid() || entry.created <= m_started ||
            entry.created <= now.addSecs(-kFreshness))
            continue;
        if (!screenshotSuffixes().contains(entry.suffix.toLower())) continue;
        m_seen.insert(entry.path);
        waitUntilStable(entry.path, -1, 0);
    }
}

// The writer closed the file: whatever it holds now is the whole picture.
void ScreenshotWatcher::finished(const QString& path) {
    if (m_unfinished.remove(path)) post(path);
}

// A screenshot tool writes the file in pieces: post it once two readings
// 0.1 s apart agree, or after about 2 s of growth.
void ScreenshotWatcher::waitUntilStable(const QString& path, qint64 previousSize, int attempt) {
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : 0;
    if (size > 0 && (size == previousSize || attempt >= kPostGrowingAfter)) {
        post(path);
        return;
    }
    if (size == 0 && attempt >= kGiveUpEmptyAfter) return;
    Platform::get<Clock>().after(
        kRecheck, this, [this, path, size, attempt] { waitUntilStable(path, size, attempt + 1); });
}

void ScreenshotWatcher::post(const QString& path) {
    watchFolder();
    m_queue.run<std::optional<Decoded>>(
        this,
        [path]() -> std::optional<Decoded> {
            // Only a regular file of bounded size, whose header names a
            // bounded picture.
            const auto bytes = readRegularFile(path, kMaxScreenshotBytes);
            if (!bytes) return std::nullopt;
            Decoded decoded{*bytes, decodeImage(*bytes)};
            if (decoded.image.isNull()) return std::nullopt;
            return decoded;
        },
        [this, path](std::optional<Decoded> decoded) {
            if (!decoded) {
                // Most likely still being written: tried again when it changes.
                m_unfinished.insert(path);
                return;
            }
            const QUrl url = QUrl::fromLocalFile(path);
            copyToPasteboard(url, decoded->bytes, decoded->image);
            Activity activity("camera.viewfinder", QFileInfo(path).fileName(), QString(),
                              Accent::accentColor());
            activity.screenshot = ScreenshotItem{url, decoded->image};
            ActivityCenter::shared().show(activity, kActivityDuration);
        });
}

void ScreenshotWatcher::copyToPasteboard(const QUrl& url, const QByteArray& bytes,
                                         const QImage& image) {
    auto item = std::make_unique<QMimeData>();
    if (QFileInfo(url.toLocalFile()).suffix().toLower() == "png")
        item->setData("image/png", bytes);
    else
        item->setImageData(image);
    item->setUrls({url});
    Platform::get<Pasteboard>().write(std::move(item));
}

void ScreenshotWatcher::openInPreview(const QUrl& file) {
    Platform::get<Workspace>().openUrl(file);
}
