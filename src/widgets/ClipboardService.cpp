#include "widgets/ClipboardService.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr const char* kIndexFileName = "clipboard-images.json";
constexpr const char* kPng = "image/png";
constexpr const char* kTiff = "image/tiff";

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

// An image-file entry for a file that exists and decodes.
std::optional<ClipItem> imageFileItem(const QUrl& url, const QDateTime& date) {
    QImageReader reader(url.toLocalFile());
    const QImage thumbnail = ClipboardService::makeThumbnail(reader);
    if (thumbnail.isNull()) return std::nullopt;
    return ClipItem{QUuid::createUuid(), url.fileName(), date, thumbnail, url, {}, {}};
}

}  // namespace

const QSet<QString> ClipboardService::imageExtensions = {"png", "jpg", "jpeg", "heic", "tiff",
                                                         "tif", "gif", "webp", "bmp"};

ClipboardService& ClipboardService::shared() {
    return ServiceRegistry::get<ClipboardService>();
}

// What is on the pasteboard at creation is never recorded.
ClipboardService::ClipboardService() : m_changeCount(Platform::get<Pasteboard>().changeCount()) {}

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
    if (m_writing) return;
    const Pasteboard& board = Platform::get<Pasteboard>();
    if (board.changeCount() == m_changeCount) return;
    // Counted as examined before any test, so a skipped copy is never looked at again.
    m_changeCount = board.changeCount();
    const QMimeData* contents = board.current();
    if (!contents || isConcealedCopy(contents->formats())) return;

    if (auto image = imageItem(*contents)) {
        // The same file copied again moves to the front; image data is never compared.
        if (image->kind() == ClipItem::Kind::ImageFile)
            m_items.removeIf([&](const ClipItem& item) { return item.fileURL == image->fileURL; });
        insert(*image);
        return;
    }
    if (!hasPlainText(*contents)) return;
    const QString text = contents->text();
    if (text.trimmed().isEmpty()) return;
    m_items.removeIf(
        [&](const ClipItem& item) { return item.thumbnail.isNull() && item.text == text; });
    insert(ClipItem::fromText(text, now()));
}

std::optional<ClipItem> ClipboardService::imageItem(const QMimeData& contents) const {
    if (contents.hasUrls()) {
        // A copied file gives an image-file entry or nothing; its image data
        // is not looked at.
        const QList<QUrl> urls = contents.urls();
        if (urls.isEmpty()) return std::nullopt;
        const QUrl& url = urls.first();
        if (!url.isLocalFile() ||
            !imageExtensions.contains(QFileInfo(url.path()).suffix().toLower()))
            return std::nullopt;
        return imageFileItem(url, now());
    }
    for (const char* type : {kPng, kTiff}) {
        if (!contents.hasFormat(type)) continue;
        QByteArray data = contents.data(type);
        if (data.isEmpty() || data.size() > kMaxImageBytes) continue;
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        const QImage thumbnail = makeThumbnail(reader);
        if (thumbnail.isNull()) continue;
        return ClipItem{QUuid::createUuid(), {}, now(), thumbnail, {}, data, type};
    }
    return std::nullopt;
}

QImage ClipboardService::makeThumbnail(QImageReader& reader) {
    reader.setAutoTransform(true);
    // Formats that can decode smaller (JPEG) do so; the rest scale after.
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > kThumbnailSize)
        reader.setScaledSize(size.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (std::max(image.width(), image.height()) > kThumbnailSize)
        image = image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return image;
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
    QList<Saved> saved;
    for (const ClipItem& item : std::as_const(m_items))
        if (item.kind() == ClipItem::Kind::ImageFile)
            saved.append({item.fileURL.toLocalFile(), item.date});
    const QString path = indexPath();
    // A failed write leaves the previous index whole; nothing to report.
    m_queue.async([path, saved] { writeFileAtomically(path, encodeIndex(saved)); });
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
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) return restored;
            const auto saved = decodeIndex(file.readAll());
            if (!saved) return restored;
            for (const Saved& entry : *saved) {
                if (!QFileInfo::exists(entry.path)) continue;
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
        case ClipItem::Kind::ImageFile: {
            // A file that can no longer be read still goes back as its address.
            QFile file(item.fileURL.toLocalFile());
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                const QString extension = QFileInfo(file.fileName()).suffix().toLower();
                QImage image;
                if (extension == "png")
                    contents->setData(kPng, bytes);
                else if (extension == "tiff" || extension == "tif")
                    contents->setData(kTiff, bytes);
                else if (image.loadFromData(bytes))
                    contents->setImageData(image);
            }
            contents->setUrls({item.fileURL});
            break;
        }
    }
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
