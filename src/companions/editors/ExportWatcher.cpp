#include "companions/editors/ExportWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>
#include <cmath>
#include <utility>

#include "activities/Activity.h"
#include "activities/ActivityCenter.h"
#include "companions/common/CompanionBridge.h"
#include "companions/common/ExportKind.h"
#include "companions/common/LoudnessMeter.h"
#include "companions/editors/WorkstationExportFolders.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "core/ShownChoosers.h"
#include "drives/DriveMonitor.h"
#include "platform/Clock.h"
#include "platform/FolderChooser.h"
#include "platform/MediaFiles.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/SystemSound.h"
#include "platform/UserDefaults.h"

namespace {

// The most a thumbnail's source may take to decode, in megabytes.
constexpr int kImageAllocationLimit = 256;

// An image's pixel size (0 for what cannot be read) and its thumbnail; none
// when the file cannot be read as an image.
struct ImageFacts {
    QSize pixels;
    std::optional<QImage> thumbnail;
};

bool isPalette(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
}

// A palette picture in colour, no larger than `side`: picked down to a few
// times that first, so that a large picture is never made in colour whole.
QImage scaledPalette(QImage image, int side) {
    if (std::max(image.width(), image.height()) > 4 * side)
        image = image.scaled(4 * side, 4 * side, Qt::KeepAspectRatio, Qt::FastTransformation);
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                          : QImage::Format_RGB32);
    if (std::max(image.width(), image.height()) > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<ImageFacts> readImage(const QString& path) {
    QImageReader reader(path);
    reader.setAllocationLimit(kImageAllocationLimit);
    if (!reader.canRead()) return {};
    ImageFacts facts;
    const QSize size = reader.size();
    facts.pixels = QSize(std::max(size.width(), 0), std::max(size.height(), 0));
    reader.setAutoTransform(true);
    const int side = ExportWatcher::kThumbnailSize;
    const bool large = size.isValid() && std::max(size.width(), size.height()) > side;
    // The reader scales rows of colour, not of palette indices: a palette
    // picture is read whole and scaled here.
    const bool palette = isPalette(reader.imageFormat());
    if (large && !palette) reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
    QImage thumbnail = reader.read();
    if (thumbnail.isNull()) return facts;
    if (palette || isPalette(thumbnail.format())) thumbnail = scaledPalette(thumbnail, side);
    facts.thumbnail = thumbnail;
    return facts;
}

struct MediaFacts {
    std::optional<double> duration;
    std::optional<QImage> frame;
};

MediaFacts readMedia(const QString& path, bool audio) {
    MediaFiles& files = Platform::get<MediaFiles>();
    MediaFacts facts;
    const std::optional<double> duration = files.duration(path);
    if (duration && std::isfinite(*duration)) facts.duration = duration;
    // The frame near the start: half the length, at most one second in.
    if (!audio) {
        const double at = facts.duration ? std::min(*facts.duration / 2, 1.0) : 0.0;
        facts.frame = files.frame(
            path, at, QSize(ExportWatcher::kThumbnailSize, ExportWatcher::kThumbnailSize));
    }
    return facts;
}

// Whether the application of a companion tab counts as in front; one whose
// bridge was never made was never there.
bool companionFrontLately(NotchTab::Tab tab, const QDateTime& now) {
    const CompanionBridge* bridge = CompanionBridge::ofTab(tab);
    return bridge && ExportWatcher::wasFrontLately(bridge->frontmost(), bridge->lastFront(), now);
}

// The user's configuration folder, where the workstations keep their files.
QString configHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

}  // namespace

ExportWatcher& ExportWatcher::shared() {
    return ServiceRegistry::get<ExportWatcher>();
}

ExportWatcher::ExportWatcher() : m_customFolders(Settings::editorsExportFolders.value()) {
    // Heard after the files written or moved in that the same change names,
    // so that their scan is the one the change wakes, not a second after it.
    connect(&m_folderWatch, &FolderWatch::changed, this, &ExportWatcher::wake,
            Qt::QueuedConnection);
    connect(&m_folderWatch, &FolderWatch::fileWritten, this, &ExportWatcher::fileDone);
    connect(&m_folderWatch, &FolderWatch::fileMovedIn, this, &ExportWatcher::fileDone);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (m_started && Settings::editorsExports.is(key)) wake();
            });
}

ExportWatcher::~ExportWatcher() {
    // The queued work holds this object only weakly; let it end first.
    drain();
}

void ExportWatcher::start() {
    if (m_started) return;
    m_started = true;
    // Drives that come by the thousand are watched in one go, once they are in.
    connect(&DriveMonitor::shared(), &DriveMonitor::drivesChanged, this, [this] {
        if (m_foldersPending) return;
        m_foldersPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_foldersPending = false;
                watchFolders();
            },
            Qt::QueuedConnection);
    });
    connect(this, &ExportWatcher::customFoldersChanged, this, &ExportWatcher::watchFolders);
    watchFolders();
    wake();
}

void ExportWatcher::watchFolders() {
    m_watching = watchList(watchedFolders());
    m_folderWatch.setFolders(m_watching);
}

// Also watches where the workstations name their export folders, so that a
// session opened elsewhere wakes the scan that then finds its folder.
QStringList ExportWatcher::watchList(const QStringList& folders) {
    return folders + WorkstationExportFolders::sourceFolders(configHome());
}

// Scans now and every 3 s, until nothing is followed any more.
void ExportWatcher::wake() {
    if (m_timer) return;
    keepScanning();
    tick();
}

void ExportWatcher::fileDone(const QString& path) {
    // Only a picture is finished when its writer is: any other file waits
    // for the scans to see it settle.
    if (exportKindOf(path) != ExportKind::Image) {
        wake();
        return;
    }
    m_written.insert(path);
    keepScanning();
    // A scan under way takes it up once it ends.
    tick();
}

void ExportWatcher::keepScanning() {
    if (!m_timer)
        m_timer = Platform::get<Clock>().every(kScanInterval, 0, this, [this] { tick(); });
}

void ExportWatcher::rest() {
    if (!m_timer) return;
    // It may be the timer's own tick that ends it.
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
}

QStringList ExportWatcher::watchedFolders() const {
    auto location = [](QStandardPaths::StandardLocation where) {
        return QStandardPaths::writableLocation(where);
    };
    const QString documents = location(QStandardPaths::DocumentsLocation);
    const QString music = location(QStandardPaths::MusicLocation);
    QStringList folders{location(QStandardPaths::MoviesLocation),
                        location(QStandardPaths::PicturesLocation),
                        location(QStandardPaths::DesktopLocation),
                        location(QStandardPaths::DownloadLocation),
                        documents,
                        QDir::homePath(),
                        music};
    // The workstations' own export folders, as their files name them now.
    folders << WorkstationExportFolders::folders(QDir::homePath(), configHome());
    folders << m_customFolders;
    for (const DriveInfo& drive : DriveMonitor::shared().drives())
        if (drive.path != QLatin1String("/")) folders << drive.path;
    return folders;
}

bool ExportWatcher::wasFrontLately(bool frontmost, const std::optional<QDateTime>& lastFront,
                                   const QDateTime& now) {
    if (frontmost) return true;
    return lastFront && static_cast<double>(lastFront->msecsTo(now)) / 1000.0 < kRecentFront;
}

void ExportWatcher::tick() {
    // Switched off: nothing is scanned, and what is followed stays as it is.
    if (!Settings::editorsExports.value()) {
        m_written.clear();
        rest();
        return;
    }
    // A scan still running is not joined by another one behind it.
    if (m_scanRunning) return;
    m_scanRunning = true;
    const QDateTime now = Platform::get<Clock>().now();
    // Images come from the designers' applications, audio from the musicians'.
    const bool imagesAllowed = companionFrontLately(NotchTab::Tab::Designers, now);
    const bool audioAllowed = companionFrontLately(NotchTab::Tab::Musicians, now);
    const QStringList folders = watchedFolders();
    // A workstation that opened another session since is heard from there on.
    if (m_started) {
        QStringList watched = watchList(folders);
        if (watched != m_watching) {
            m_watching = std::move(watched);
            m_folderWatch.setFolders(m_watching);
        }
    }
    m_queue.run<ExportScan::Result>(
        this,
        [scan = m_scan, folders, imagesAllowed, audioAllowed, now, listing = m_listing,
         written = std::exchange(m_written, {})] {
            return scan->scan(folders, imagesAllowed, audioAllowed, now, listing, written);
        },
        [this](ExportScan::Result result) { finishScan(result); });
}

void ExportWatcher::finishScan(const ExportScan::Result& result) {
    m_scanRunning = false;
    if (result.tracked == 0 && m_written.isEmpty())
        rest();
    else
        keepScanning();
    publishScan(result.growing, result.finished);
    if (!m_written.isEmpty()) tick();
}

void ExportWatcher::publishScan(const QList<Growing>& growing,
                                const QList<ExportScan::Finished>& finished) {
    if (growing != m_growing) {
        m_growing = growing;
        emit growingChanged();
    }
    for (const ExportScan::Finished& file : finished) {
        const QUrl url = QUrl::fromLocalFile(file.path);
        if (exportKindOf(file.path) == ExportKind::Image)
            announceImage(url, file.size);
        else
            announceMedia(url, file.size, file.elapsed);
    }
}

void ExportWatcher::announceImage(const QUrl& url, qint64 size) {
    m_mediaQueue.run<std::optional<ImageFacts>>(
        this, [path = url.toLocalFile()] { return readImage(path); },
        [this, url, size](std::optional<ImageFacts> facts) {
            // A file that is no image is not announced.
            if (!facts) return;
            Export item;
            item.id = url.toLocalFile();
            item.url = url;
            item.size = size;
            item.finished = Platform::get<Clock>().now();
            item.thumbnail = facts->thumbnail;
            item.pixels = facts->pixels;
            remember(item);
            showActivity(item, "photo", kImageActivity);
            Platform::get<Clock>().after(kImageRefresh, this, [this] { emit recentChanged(); });
        });
}

void ExportWatcher::announceMedia(const QUrl& url, qint64 size, double elapsed) {
    const bool audio = exportKindOf(url.toLocalFile()) == ExportKind::Audio;
    m_mediaQueue.run<MediaFacts>(
        this, [path = url.toLocalFile(), audio] { return readMedia(path, audio); },
        [this, url, size, elapsed, audio](MediaFacts facts) {
            Export item;
            item.id = url.toLocalFile();
            item.url = url;
            item.size = size;
            item.duration = facts.duration;
            item.elapsed = elapsed;
            item.finished = Platform::get<Clock>().now();
            item.thumbnail = facts.frame;
            remember(item);
            if (audio) measureLoudness(item);
            showActivity(item, audio ? "waveform" : "film", kMediaActivity);
        });
}

void ExportWatcher::showActivity(const Export& item, const QString& icon, double duration) {
    Activity activity(icon, QFileInfo(item.id).fileName(), QString(), Accent::accentColor());
    activity.exportItem = item;
    ActivityCenter::shared().show(activity, duration);
    Platform::get<SystemSound>().play(QStringLiteral("Glass"));
}

void ExportWatcher::measureLoudness(const Export& item) {
    m_loudnessQueue.run<std::optional<LoudnessMeter::FileLoudness>>(
        this, [path = item.id] { return LoudnessMeter::analyzeFile(path); },
        [this, id = item.id](std::optional<LoudnessMeter::FileLoudness> result) {
            if (result) applyLoudness(id, result->integrated, result->truePeak);
        });
}

void ExportWatcher::applyLoudness(const QString& id, std::optional<double> lufs, double truePeak) {
    for (Export& entry : m_recent) {
        if (entry.id != id) continue;
        entry.lufs = lufs;
        entry.truePeak = truePeak;
        emit recentChanged();
        return;
    }
}

void ExportWatcher::remember(const Export& item) {
    m_recent.removeIf([&item](const Export& entry) { return entry.id == item.id; });
    m_recent.prepend(item);
    while (m_recent.size() > kRecentCount) m_recent.removeLast();
    emit recentChanged();
}

void ExportWatcher::chooseFolder() {
    FolderPanel* panel = Platform::get<FolderChooser>().showPanel(
        "Obserwuj", "Wskaż folder, do którego eksportujesz filmy",
        m_customFolders.isEmpty() ? QString() : m_customFolders.last());
    ShownChoosers::shared().add(panel);
    connect(panel, &FolderPanel::completed, this, [this](int response, const QUrl& folder) {
        if (response == 1 && folder.isLocalFile()) addFolder(folder.toLocalFile());
    });
}

void ExportWatcher::addFolder(const QString& path) {
    if (path.isEmpty() || m_customFolders.contains(path)) return;
    m_customFolders << path;
    Settings::editorsExportFolders.set(m_customFolders);
    emit customFoldersChanged();
}

void ExportWatcher::removeFolder(const QString& path) {
    if (m_customFolders.removeAll(path) == 0) return;
    Settings::editorsExportFolders.set(m_customFolders);
    emit customFoldersChanged();
}

QString ExportWatcher::formatDuration(double seconds) {
    const long long whole = std::llround(seconds);  // halves away from zero
    if (whole < 3600) return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
    return QString::asprintf("%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
}

void ExportWatcher::drain() {
    m_queue.drain();
    m_mediaQueue.drain();
    m_loudnessQueue.drain();
}
