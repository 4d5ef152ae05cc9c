#include "widgets/ClipboardService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <algorithm>

#include "core/AppLog.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr const char* kIndexFileName = "clipboard-images.json";
constexpr const char* kPng = "image/png";
constexpr const char* kTiff = "image/tiff";
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;

// The index keeps dates as seconds since 1 January 2001 UTC.
const QDateTime& referenceDate() {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return reference;
}

int capOf(ClipItem::Kind kind) {
    switch (kind) {
        case ClipItem::Kind::ImageFile:
            return ClipboardService::kImageFileCap;
        case ClipItem::Kind::ImageData:
            return ClipboardService::kImageDataCap;
        case ClipItem::Kind::Text:
            break;
    }
    return ClipboardService::kTextCap;
}

QDateTime now() {
    return Platform::get<Clock>().now();
}

// Qt offers a URL list as text too; only text the copying application put
// there counts.
bool hasPlainText(const QMimeData& contents) {
    for (const QString& format : contents.formats())
        if (format == "text/plain" || format.startsWith("text/plain;")) return true;
    return false;
}

// An office suite names its own descriptor beside what it offers, and draws
// the picture of a copied range or text on its main thread only when asked:
// a large spreadsheet range froze it for seconds and kept its memory grown.
// Such a copy that is also text is kept as its text.
bool isOfficeText(const QMimeData& contents) {
    const QStringList formats = contents.formats();
    return hasPlainText(contents) &&
           std::any_of(formats.begin(), formats.end(), [](const QString& format) {
               return format.startsWith("application/x-openoffice-");
           });
}

// The first address of a copied list of files, read from its bytes: a copy of
// 100,000 files made as many addresses would take tens of MB of the worker's
// heap, which the allocator keeps for good. Lines are split by CR LF, and
// those that begin with "#" are comments.
QUrl firstUrl(const QMimeData& contents) {
    const QByteArray list = contents.data("text/uri-list");
    for (qsizetype start = 0; start < list.size();) {
        qsizetype end = list.indexOf('\n', start);
        if (end < 0) end = list.size();
        const QByteArray line = list.mid(start, end - start).trimmed();
        start = end + 1;
        if (!line.isEmpty() && !line.startsWith('#')) return QUrl(QString::fromUtf8(line));
    }
    return {};
}

// An image-file entry for a regular file that exists and decodes.
std::optional<ClipItem> imageFileItem(const QUrl& url, const QDateTime& date) {
    const auto bytes = readRegularFile(url.toLocalFile(), ClipboardService::kMaxImageBytes);
    if (!bytes) return std::nullopt;
    const QImage thumbnail = ClipboardService::makeThumbnail(*bytes);
    if (thumbnail.isNull()) return std::nullopt;
    return ClipItem{QUuid::createUuid(), url.fileName(), date, thumbnail, url, {}, {}};
}

// What copying an image file back puts on the pasteboard besides the
// file's address: its bytes under their type, or the decoded picture.
struct FileContents {
    const char* type = nullptr;
    QByteArray bytes;
    QImage image;
};

FileContents fileContents(const QString& path) {
    FileContents contents;
    const auto bytes = readRegularFile(path, ClipboardService::kMaxImageBytes);
    if (!bytes) return contents;
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == "png")
        contents.type = kPng;
    else if (extension == "tiff" || extension == "tif")
        contents.type = kTiff;
    else
        contents.image = decodeImage(*bytes);
    if (contents.type) contents.bytes = *bytes;
    return contents;
}

}  // namespace

const QSet<QString> ClipboardService::imageExtensions = {"png", "jpg", "jpeg", "heic", "tiff",
                                                         "tif", "gif", "webp", "bmp"};

ClipboardService& ClipboardService::shared() {
    return ServiceRegistry::get<ClipboardService>();
}

// What is on the pasteboard at creation is never recorded.
ClipboardService::ClipboardService()
    : m_changeCount(Platform::get<Pasteboard>().changeCount()),
      m_index(
          indexPath(), m_queue,
          [this]() -> RetriedFileWrite::Contents {
              QList<Saved> saved;
              for (const ClipItem& item : std::as_const(m_items))
                  if (item.kind() == ClipItem::Kind::ImageFile)
                      saved.append({item.fileURL.toLocalFile(), item.date});
              return [saved] { return encodeIndex(saved); };
          },
          0, kIndexRetryDelay) {
    connect(&m_index, &RetriedFileWrite::written, this, &ClipboardService::indexWritten);
}

ClipboardService::~ClipboardService() {
    if (const auto error = m_index.writeLeft())
        qCWarning(lcApp).noquote() << "Brimlet schowek: zapis listy obrazów nieudany:" << *error;
}

void ClipboardService::setItems(const QList<ClipItem>& items) {
    if (m_items == items) return;
    m_items = items;
    emit itemsChanged();
}

void ClipboardService::start() {
    if (m_started) return;
    m_started = true;
    loadSaved();
    connect(&Platform::get<Pasteboard>(), &Pasteboard::changed, this, &ClipboardService::poll);
}

void ClipboardService::poll() {
    if (m_writing || m_capturing) return;  // the next look after this one ends
    const Pasteboard& board = Platform::get<Pasteboard>();
    if (board.changeCount() == m_changeCount) return;
    // Counted as examined before any test, so a skipped copy is never looked at again.
    m_changeCount = board.changeCount();
    m_capturing = true;
    // The copying application answers when it will, and a picture may be
    // large: both are waited for on the queue, never here.
    m_queue.run<std::optional<ClipItem>>(
        this,
        [&board, date = now()]() -> std::optional<ClipItem> {
            const auto contents = board.snapshot(QDeadlineTimer(kReadDeadlineMs),
                                                 std::max(kMaxImageBytes, 4 * kMaxTextLength));
            return contents ? capture(*contents, date) : std::nullopt;
        },
        [this](std::optional<ClipItem> item) {
            m_capturing = false;
            if (item) record(*item);
            poll();  // a copy made meanwhile
        });
}

std::optional<ClipItem> ClipboardService::capture(const QMimeData& contents,
                                                  const QDateTime& date) {
    if (isConcealedCopy(contents.formats())) return std::nullopt;
    if (auto image = imageItem(contents, date)) return image;
    if (!hasPlainText(contents)) return std::nullopt;
    const QString copied = contents.text();
    const QString text = cutText(copied, kMaxTextLength);
    if (text.trimmed().isEmpty()) return std::nullopt;
    return ClipItem::fromText(text, date, text.size() < copied.size());
}

void ClipboardService::record(const ClipItem& item) {
    // The same file copied again moves to the front; image data is never
    // compared; a text is held once.
    if (item.kind() == ClipItem::Kind::ImageFile)
        m_items.removeIf([&](const ClipItem& held) { return held.fileURL == item.fileURL; });
    else if (item.kind() == ClipItem::Kind::Text)
        m_items.removeIf([&](const ClipItem& held) {
            return held.thumbnail.isNull() && held.text == item.text;
        });
    insert(item);
}

std::optional<ClipItem> ClipboardService::imageItem(const QMimeData& contents,
                                                    const QDateTime& date) {
    if (contents.hasUrls()) {
        // A copied file gives an image-file entry or nothing; its image data
        // is not looked at.
        const QUrl url = firstUrl(contents);
        if (!url.isLocalFile() ||
            !imageExtensions.contains(QFileInfo(url.path()).suffix().toLower()))
            return std::nullopt;
        return imageFileItem(url, date);
    }
    if (isOfficeText(contents)) return std::nullopt;
    for (const char* type : {kPng, kTiff}) {
        if (!contents.hasFormat(type)) continue;
        const QByteArray data = contents.data(type);
        if (data.isEmpty() || data.size() > kMaxImageBytes) continue;
        const QImage thumbnail = makeThumbnail(data);
        if (thumbnail.isNull()) continue;
        return ClipItem{QUuid::createUuid(), {}, date, thumbnail, {}, data, type};
    }
    return std::nullopt;
}

QImage ClipboardService::makeThumbnail(const QByteArray& encoded) {
    return decodeImage(encoded, QSize(kThumbnailSize, kThumbnailSize));
}

void ClipboardService::insert(const ClipItem& item) {
    m_items.prepend(item);
    int counts[3] = {};
    m_items.removeIf([&](const ClipItem& entry) {
        const ClipItem::Kind kind = entry.kind();
        return ++counts[int(kind)] > capOf(kind);
    });
    emit itemsChanged();
    save();
}

void ClipboardService::save() {
    m_index.changed();
}

void ClipboardService::indexWritten(const std::optional<QString>& error) {
    const QString problem =
        error ? tr("Nie udało się zapisać listy obrazów schowka (%1). Zapis zostanie ponowiony.")
                    .arg(*error)
              : QString();
    if (problem == m_problem) return;
    if (error) qCWarning(lcApp).noquote() << "Brimlet schowek:" << problem;
    m_problem = problem;
    emit problemChanged();
}

QString ClipboardService::indexPath() {
    const QString folder = Platform::get<Paths>().applicationSupportDir();
    QDir().mkpath(folder);
    return folder + "/" + kIndexFileName;
}

void ClipboardService::loadSaved() {
    const QString path = indexPath();
    m_queue.run<QList<ClipItem>>(
        this,
        [path] {
            QList<ClipItem> restored;
            // The index lists at most kImageFileCap short entries.
            const auto bytes = readRegularFile(path, kMaxIndexBytes);
            const auto saved = bytes ? decodeIndex(*bytes) : std::nullopt;
            if (!saved) return restored;
            for (const Saved& entry : *saved) {
                if (auto item = imageFileItem(QUrl::fromLocalFile(entry.path), entry.date))
                    restored.append(*item);
            }
            return restored;
        },
        [this](QList<ClipItem> restored) { merge(restored); });
}

void ClipboardService::merge(const QList<ClipItem>& restored) {
    if (restored.isEmpty()) return;
    QSet<QUrl> held;
    for (const ClipItem& item : std::as_const(m_items))
        if (item.kind() == ClipItem::Kind::ImageFile) held.insert(item.fileURL);
    for (const ClipItem& item : restored)
        if (!held.contains(item.fileURL)) m_items.append(item);
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const ClipItem& a, const ClipItem& b) { return a.date > b.date; });
    emit itemsChanged();
}

void ClipboardService::pruneMissing() {
    const qsizetype removed = m_items.removeIf([](const ClipItem& item) {
        return item.kind() == ClipItem::Kind::ImageFile &&
               !QFileInfo::exists(item.fileURL.toLocalFile());
    });
    if (removed == 0) return;
    emit itemsChanged();
    save();
}

void ClipboardService::copy(const ClipItem& item) {
    auto contents = std::make_unique<QMimeData>();
    switch (item.kind()) {
        case ClipItem::Kind::Text:
            contents->setText(item.text);
            break;
        case ClipItem::Kind::ImageData:
            contents->setData(item.imageType, item.imageData);
            break;
        case ClipItem::Kind::ImageFile:
            // The file is read on the queue; a file that can no longer be
            // read still goes back as its address.
            m_queue.run<FileContents>(
                this, [path = item.fileURL.toLocalFile()] { return fileContents(path); },
                [this, url = item.fileURL](FileContents file) {
                    auto contents = std::make_unique<QMimeData>();
                    if (file.type) contents->setData(file.type, file.bytes);
                    if (!file.image.isNull()) contents->setImageData(file.image);
                    contents->setUrls({url});
                    write(std::move(contents));
                });
            return;
    }
    write(std::move(contents));
}

void ClipboardService::write(std::unique_ptr<QMimeData> contents) {
    Pasteboard& board = Platform::get<Pasteboard>();
    m_writing = true;
    board.write(std::move(contents));
    m_writing = false;
    m_changeCount = board.changeCount();
}

void ClipboardService::remove(const QUuid& id) {
    if (m_items.removeIf([&](const ClipItem& item) { return item.id == id; }) > 0)
        emit itemsChanged();
    save();
}

QByteArray ClipboardService::encodeIndex(const QList<Saved>& saved) {
    QJsonArray array;
    for (const Saved& entry : saved)
        array.append(QJsonObject{{"path", entry.path},
                                 {"date", referenceDate().msecsTo(entry.date) / 1000.0}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<ClipboardService::Saved>> ClipboardService::decodeIndex(
    const QByteArray& data) {
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isArray()) return std::nullopt;
    QList<Saved> saved;
    for (const QJsonValue& value : document.array()) {
        const QJsonValue path = value["path"];
        const QJsonValue date = value["date"];
        // One incomplete entry spoils the whole index.
        if (!value.isObject() || !path.isString() || !date.isDouble()) return std::nullopt;
        saved.append({path.toString(),
                      referenceDate().addMSecs(qRound64(date.toDouble() * 1000)).toLocalTime()});
    }
    return saved;
}
