#include "activities/ScreenshotWatcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <utility>

#include "activities/Activity.h"
#include "activities/ActivityCenter.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/ScreenshotMark.h"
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
// Pictures that come closer together than this are one burst, shown as one
// card that does not stay longer for them.
constexpr double kBurstGap = 2;
// A burst's card is told its count, and its newest picture decoded, a few
// times a second.
constexpr double kBurstUpdateEvery = 0.25;
constexpr size_t kSeenSeed = 0x5eed;
constexpr size_t kFileSeed = 0xf11e;

// Desktop screenshot tools write these; anything else in the folder is not
// a screenshot.
const QStringList& screenshotSuffixes() {
    static const QStringList suffixes{"png", "jpg", "jpeg", "webp"};
    return suffixes;
}

// The size of a regular file, 0 for anything else or nothing.
qint64 fileSize(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
}

QByteArray fileName(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// Whether a regular file's first bytes name a picture, without decoding it.
bool looksLikePicture(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    QByteArray head;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        st.st_size <= kMaxScreenshotBytes) {
        head.resize(64 * 1024);
        const ssize_t n = ::read(fd, head.data(), size_t(head.size()));
        head.resize(n > 0 ? qsizetype(n) : 0);
    }
    ::close(fd);
    if (head.isEmpty()) return false;
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() && !reader.size().isEmpty();
}

bool isUtf8(const QByteArray& path) {
    return QString::fromUtf8(path).toUtf8() == path;
}

}  // namespace

ScreenshotWatcher& ScreenshotWatcher::shared() {
    return ServiceRegistry::get<ScreenshotWatcher>();
}

ScreenshotWatcher::ScreenshotWatcher() : m_started(Platform::get<Clock>().now()) {
    connect(&m_folderSource, &FolderWatch::entriesChanged, this, &ScreenshotWatcher::scanEntries);
    connect(&m_folderSource, &FolderWatch::fileWritten, this, &ScreenshotWatcher::finished);
    connect(&m_settingsSource, &FolderWatch::changed, this, &ScreenshotWatcher::watchFolder);
}

bool ScreenshotWatcher::capturing() const {
    return m_forceUntil && Platform::get<Clock>().now() < *m_forceUntil;
}

void ScreenshotWatcher::setForceUntil(const QDateTime& until) {
    if (!capturing()) m_forceSince = Platform::get<Clock>().now();
    m_forceUntil = until;
}

bool ScreenshotWatcher::isEnabled() const {
    return capturing() || Settings::screenshotCards.value();
}

void ScreenshotWatcher::start() {
    SettingKey::onChange({&Settings::screenshotCards, &Settings::hideSystemScreenshot}, this,
                         [this] { applySystemThumbnail(); });
    applySystemThumbnail();
    // Files made before this are not new screenshots.
    m_started = Platform::get<Clock>().now();
    m_settingsSource.setFolders(Platform::get<ScreenshotMark>().settingsFolders());
    watch(Platform::get<ScreenshotTool>().screenshotFolders());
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
    // The folders come from settings files: read on the queue.
    m_queue.run<QStringList>(
        this, [] { return Platform::get<ScreenshotTool>().screenshotFolders(); },
        [this](const QStringList& folders) { watch(folders); });
}

void ScreenshotWatcher::watch(const QStringList& folders) {
    if (m_watchedFolders == folders) return;
    m_watchedFolders = folders;
    // Folders missing now are watched from when they appear.
    m_folderSource.setFolders(folders);
    scanFolder();
}

ScreenshotWatcher::Scan ScreenshotWatcher::scan() const {
    return {m_started, Platform::get<Clock>().now().addSecs(-kFreshness), m_unfinished};
}

void ScreenshotWatcher::scanFolder() {
    if (!isEnabled()) return;
    // Listing and reading dates touch the disk: done on the queue.
    m_queue.run<QList<Entry>>(
        this, [folders = m_watchedFolders, scan = scan()] { return listFolders(folders, scan); },
        [this](QList<Entry> entries) { consider(entries); });
}

// A folder of many files is not read whole for every file made in it: the
// work follows what changed.
void ScreenshotWatcher::scanEntries(const QString& folder, const QList<QByteArray>& names) {
    if (names.isEmpty()) {
        scanFolder();
        return;
    }
    if (!isEnabled() || !m_watchedFolders.contains(folder)) return;
    m_queue.run<QList<Entry>>(
        this,
        [folder = QFile::encodeName(folder), names, scan = scan()] {
            return listEntries(folder, names, scan);
        },
        [this](QList<Entry> entries) { consider(entries); });
}

QList<ScreenshotWatcher::Entry> ScreenshotWatcher::listFolders(const QStringList& folders,
                                                               const Scan& scan) {
    const ScreenshotMark& mark = Platform::get<ScreenshotMark>();
    QList<Entry> entries;
    for (const QString& folder : folders) {
        const QByteArray native = QFile::encodeName(folder);
        DIR* dir = ::opendir(native.constData());
        if (!dir) continue;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name.startsWith('.')) continue;  // hidden, and "." and ".."
            if (auto read = readEntry(native + '/' + name, scan, mark)) entries.append(*read);
        }
        ::closedir(dir);
    }
    return entries;
}

QList<ScreenshotWatcher::Entry> ScreenshotWatcher::listEntries(const QByteArray& folder,
                                                               const QList<QByteArray>& names,
                                                               const Scan& scan) {
    const ScreenshotMark& mark = Platform::get<ScreenshotMark>();
    QList<Entry> entries;
    for (const QByteArray& name : names) {
        if (name.startsWith('.') || name.contains('/')) continue;
        if (auto read = readEntry(folder + '/' + name, scan, mark)) entries.append(*read);
    }
    return entries;
}

// Only a fresh picture is asked whether it is a screenshot: asking may read
// the screenshot tools' settings, and a folder may hold thousands of files
// made since the start that are long past being new.
std::optional<ScreenshotWatcher::Entry> ScreenshotWatcher::readEntry(const QByteArray& path,
                                                                     const Scan& scan,
                                                                     const ScreenshotMark& mark) {
    struct statx st {};
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_BTIME | STATX_MTIME, &st) != 0 ||
        !S_ISREG(st.stx_mode))
        return std::nullopt;
    const statx_timestamp stamp = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_mtime;
    const QDateTime created =
        QDateTime::fromMSecsSinceEpoch(stamp.tv_sec * 1000 + stamp.tv_nsec / 1000000);
    if (created <= scan.since) return std::nullopt;
    // A reused inode is another file: its birth differs.
    const size_t file = qHashMulti(kFileSeed, st.stx_dev_major, st.stx_dev_minor, st.stx_ino,
                                   stamp.tv_sec, stamp.tv_nsec);
    const QString decoded = QFile::decodeName(path);
    const QString suffix = QFileInfo(decoded).suffix();
    if (scan.retry.contains(path)) return Entry{path, file, created, suffix, false};
    if (created <= scan.fresh || !screenshotSuffixes().contains(suffix.toLower()))
        return std::nullopt;
    return Entry{path, file, created, suffix, mark.isScreenshot(decoded)};
}

void ScreenshotWatcher::consider(const QList<Entry>& entries) {
    const QDateTime now = Platform::get<Clock>().now();
    // Any picture made while our own capture runs is its screenshot.
    const bool capture = capturing();
    for (const Entry& entry : entries) {
        if (m_unfinished.contains(entry.path)) {
            // Changed since it failed to decode: try once more.
            m_unfinished.remove(entry.path);
            waitUntilStable(entry.path, -1, 0);
            continue;
        }
        if (wasSeen(entry)) continue;
        if (!entry.created.isValid() || entry.created <= m_started ||
            entry.created <= now.addSecs(-kFreshness))
            continue;
        if (!screenshotSuffixes().contains(entry.suffix.toLower())) continue;
        m_seen.insert(qHash(entry.path, kSeenSeed));
        // While the cards are off, a picture made before the capture began
        // is none of its screenshots.
        const bool ofCapture = capture && entry.created >= m_forceSince;
        if (!ofCapture && !Settings::screenshotCards.value()) continue;
        // A browser's download or an image editor's export is no screenshot.
        if (!entry.screenshot && !ofCapture) continue;
        // Taken: the same file reached by another path is not taken again,
        // and a path that found no screenshot does not hide one another
        // path finds (a tool's folder linked to a watched one).
        m_seen.insert(entry.file);
        waitUntilStable(entry.path, -1, 0);
    }
}

// The writer closed the file: whatever it holds now is the whole picture.
void ScreenshotWatcher::finished(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (m_unfinished.remove(native)) post(native);
}

// A screenshot tool writes the file in pieces: post it once two readings
// 0.1 s apart agree, or after about 2 s of growth.
void ScreenshotWatcher::waitUntilStable(const QByteArray& path, qint64 previousSize, int attempt) {
    const qint64 size = fileSize(path);
    if (size > 0 && (size == previousSize || attempt >= kPostGrowingAfter)) {
        post(path);
        return;
    }
    if (size == 0 && attempt >= kGiveUpEmptyAfter) return;
    Platform::get<Clock>().after(
        kRecheck, this, [this, path, size, attempt] { waitUntilStable(path, size, attempt + 1); });
}

// A path once taken is not taken again, nor the same file by another path.
bool ScreenshotWatcher::wasSeen(const Entry& entry) const {
    return m_seen.contains(qHash(entry.path, kSeenSeed)) || m_seen.contains(entry.file);
}

// A picture joins the burst before it while the picture before came a
// moment ago and the burst's card is still up (or being made). A burst's card
// stays no longer for it; once that is gone the next picture has a card of
// its own, so a stream of pictures never holds the notch shut for long.
bool ScreenshotWatcher::joinsBurst() {
    const double now = Platform::get<Clock>().uptime();
    const bool recent = now - m_burstLast < kBurstGap;
    m_burstLast = now;
    return recent && (m_decoding || burstCardShown());
}

bool ScreenshotWatcher::burstCardShown() const {
    const auto& current = ActivityCenter::shared().current();
    return current && current->screenshot && current->id() == m_burstCard;
}

void ScreenshotWatcher::countInBurst(const QByteArray& path) {
    // Answered after the decoding before it: the queue keeps the order.
    m_queue.run<bool>(
        this, [path] { return looksLikePicture(path); },
        [this, path](bool picture) {
            if (!picture) {
                m_unfinished.insert(path);
                return;
            }
            ++m_burstUncounted;
            if (m_burstCountQueued) return;
            // The card is told a few times a second, not once a picture.
            m_burstCountQueued = true;
            Platform::get<Clock>().after(kBurstUpdateEvery, this, [this] { showBurstCount(); });
        });
}

void ScreenshotWatcher::showBurstCount() {
    m_burstCountQueued = false;
    if (!burstCardShown()) return;
    Activity card = *ActivityCenter::shared().current();
    card.screenshot->count += std::exchange(m_burstUncounted, 0);
    ActivityCenter::shared().replaceCurrent(card);
}

void ScreenshotWatcher::post(const QByteArray& path) {
    // The folders are asked once for however many pictures come together.
    if (!m_folderCheckQueued) {
        m_folderCheckQueued = true;
        Platform::get<Clock>().after(0, this, [this] {
            m_folderCheckQueued = false;
            watchFolder();
        });
    }
    const bool joins = joinsBurst();
    if (!m_decoding) {
        decode(path, joins);
        return;
    }
    // One picture is decoded at a time, and of those that come meanwhile
    // only the newest: however many come together, the clipboard ends with
    // the newest soon after it lands.
    if (m_newest) countInBurst(m_newest->first);
    m_newest = std::pair{path, joins};
}

void ScreenshotWatcher::decode(const QByteArray& path, bool joinsBurst) {
    m_decoding = true;
    m_queue.run<std::optional<Decoded>>(
        this,
        [path]() -> std::optional<Decoded> {
            // Only a regular file of bounded size, whose header names a
            // bounded picture.
            const auto bytes = readRegularNativeFile(path, kMaxScreenshotBytes);
            if (!bytes) return std::nullopt;
            Decoded decoded{*bytes, decodeImage(*bytes)};
            if (decoded.image.isNull()) return std::nullopt;
            return decoded;
        },
        [this, path, joinsBurst](std::optional<Decoded> decoded) {
            if (decoded)
                show(path, *decoded, joinsBurst);
            else
                m_unfinished.insert(path);  // most likely still written: tried when it changes
            if (!m_newest) {
                m_decoding = false;
                return;
            }
            // A stream of pictures is decoded a few times a second, not
            // once a picture: the newest by then is the next.
            Platform::get<Clock>().after(kBurstUpdateEvery, this, [this] {
                m_decoding = false;
                if (const auto next = std::exchange(m_newest, std::nullopt))
                    decode(next->first, next->second);
            });
        });
}

void ScreenshotWatcher::show(const QByteArray& path, const Decoded& decoded, bool joinsBurst) {
    copyToPasteboard(path, decoded.bytes, decoded.image);
    const QUrl url = QUrl::fromLocalFile(QFile::decodeName(path));
    const QString title = QFile::decodeName(fileName(path));
    if (joinsBurst && burstCardShown()) {
        // The burst's card shows and opens its newest picture.
        Activity card = *ActivityCenter::shared().current();
        card.title = title;
        card.screenshot->url = url;
        card.screenshot->image = decoded.image;
        card.screenshot->count += 1 + std::exchange(m_burstUncounted, 0);
        ActivityCenter::shared().replaceCurrent(card);
        return;
    }
    m_burstUncounted = 0;
    Activity activity("camera.viewfinder", title, QString(), Accent::accentColor());
    activity.screenshot = ScreenshotItem{url, decoded.image};
    ActivityCenter::shared().show(activity, kActivityDuration);
    m_burstCard = activity.id();
}

void ScreenshotWatcher::copyToPasteboard(const QByteArray& path, const QByteArray& bytes,
                                         const QImage& image) {
    auto item = std::make_unique<QMimeData>();
    if (path.toLower().endsWith(".png"))
        item->setData("image/png", bytes);
    else
        item->setImageData(image);
    // A name that is not UTF-8 cannot be a URL (it would name another
    // file): only the picture goes then.
    if (isUtf8(path)) item->setUrls({QUrl::fromLocalFile(QString::fromUtf8(path))});
    Platform::get<Pasteboard>().write(std::move(item));
}

void ScreenshotWatcher::openInPreview(const QUrl& file) {
    Platform::get<Workspace>().openUrl(file);
}
