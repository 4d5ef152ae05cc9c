#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

#include "platform/RetriedFileWrite.h"
#include "platform/SerialQueue.h"
#include "widgets/ClipItem.h"

class QMimeData;

// The history of what the user copies, newest first: texts, image data and
// copied image files, each kind up to its own cap. A text is held once: a
// copy of a text already held moves it to the front as a new entry. Only the
// image files outlive the process, in "clipboard-images.json"; the widget
// boards read the history's length and the clipboard view shows it. A write
// of that file that fails keeps the previous one, shows as `problem` and is
// tried again until it succeeds, and at quit.
class ClipboardService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
public:
    static constexpr int kImageFileCap = 200;
    static constexpr int kImageDataCap = 20;
    static constexpr int kTextCap = 50;
    static constexpr qsizetype kMaxImageBytes = 25 * 1024 * 1024;
    // Longest text kept, in UTF-16 units; a longer copy keeps its beginning.
    static constexpr qsizetype kMaxTextLength = 500000;
    // How long the copying application may take to hand over what it copied.
    static constexpr int kReadDeadlineMs = 2000;
    static constexpr int kThumbnailSize = 300;
    // Seconds between tries of an index write that failed.
    static constexpr double kIndexRetryDelay = 30.0;
    // Extensions, lower-case, that make a copied file an image file.
    static const QSet<QString> imageExtensions;

    // One image file of the index: its path and when it was copied.
    struct Saved {
        QString path;
        QDateTime date;
        bool operator==(const Saved&) const = default;
    };

    static ClipboardService& shared();
    ~ClipboardService() override;

    const QList<ClipItem>& items() const { return m_items; }
    void setItems(const QList<ClipItem>& items);

    // Restores the saved image files, then looks at the pasteboard at each of
    // its changes. Called once at launch.
    void start();
    // Records what was copied since the last look, unless the copy is
    // concealed, blank or already examined. The copy is read and decoded off
    // the main thread; one at a time.
    void poll();
    bool isCapturing() const { return m_capturing; }
    // The entry a copy gives, if any: image file, image data or text. Runs
    // on the worker queue.
    static std::optional<ClipItem> capture(const QMimeData& contents, const QDateTime& date);
    // An image-file or image-data entry from the pasteboard's contents; an
    // office suite's copy that is also text gives none, and its picture is
    // never asked for.
    static std::optional<ClipItem> imageItem(const QMimeData& contents, const QDateTime& date);
    // The preview of an image: at most kThumbnailSize pixels on the longer
    // side, turned upright; null when the image does not decode or is too big.
    static QImage makeThumbnail(const QByteArray& encoded);
    // Puts an entry first, drops the oldest of its kind over the cap and saves.
    void insert(const ClipItem& item);
    // Writes the image files of the history to the index, off the main
    // thread; after a burst of saves the index holds the last one.
    void save();
    static QString indexPath();
    // In Polish: why the image files may be missing at the next start (the
    // index could not be written); "" when all is well.
    QString problem() const { return m_problem; }
    // Writes the index if a save is still unwritten and waits for it (tests).
    void flush() { m_index.flush(); }
    // Reads the index off the main thread and merges the files that still
    // exist and decode into the history.
    void loadSaved();
    // Forgets image files that were deleted; no file is touched.
    void pruneMissing();
    // Puts an entry back on the pasteboard without recording it again.
    void copy(const ClipItem& item);
    void remove(const QUuid& id);

    static QByteArray encodeIndex(const QList<Saved>& saved);
    // None when the data is not a JSON array of complete entries.
    static std::optional<QList<Saved>> decodeIndex(const QByteArray& data);

signals:
    void itemsChanged();
    void problemChanged();

private:
    friend class ServiceRegistry;
    ClipboardService();
    void merge(const QList<ClipItem>& restored);
    void record(const ClipItem& item);
    void write(std::unique_ptr<QMimeData> contents);
    void indexWritten(const std::optional<QString>& error);

    QList<ClipItem> m_items;
    int m_changeCount;
    bool m_started = false;
    bool m_writing = false;  // our own copy is going onto the pasteboard
    bool m_capturing = false;
    QString m_problem;
    SerialQueue m_queue{"brimlet.clipboard"};
    RetriedFileWrite m_index;  // gone before the queue it writes on
};
