/*
 * Presents the clipboard history as rows of cards and passes the user's actions back to
 * ClipboardService. The model holds its own copy of the list: an action changes the service, whose
 * itemsChanged signal leads to followHistory, which brings the copy in line row by row. Entries
 * are tracked by id, not by row, because rows shift while timers for the copied mark and for
 * scrolling are pending.
 */
#include "widgets/ClipboardViewModel.h"

#include <QLocale>
#include <QSet>

#include "core/FirstCharacters.h"
#include "platform/BoundedRead.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "widgets/ClipboardService.h"

ClipboardViewModel::ClipboardViewModel(QObject* parent)
    : QAbstractListModel(parent), m_items(ClipboardService::shared().items()) {
    connect(&ClipboardService::shared(), &ClipboardService::itemsChanged, this,
            &ClipboardViewModel::followHistory);
    connect(&ClipboardService::shared(), &ClipboardService::problemChanged, this,
            &ClipboardViewModel::problemChanged);
}

QString ClipboardViewModel::problem() const {
    return ClipboardService::shared().problem();
}

int ClipboardViewModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a card, and cards have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ClipboardViewModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ClipItem& item = m_items[index.row()];
    const bool copied = m_copiedID == item.id;
    switch (role) {
        case PreviewRole:
            return previewText(item.text);
        case ThumbnailRole:
            return item.thumbnail;
        case HasThumbnailRole:
            return !item.thumbnail.isNull();
        case CaptionRole:
            return caption(item, copied);
        case CopiedRole:
            return copied;
        // A drag carries a text or a file; image data has neither.
        case DraggableRole:
            return item.kind() != ClipItem::Kind::ImageData;
        case DragDataRole:
            if (item.kind() == ClipItem::Kind::ImageFile)
                return QVariantMap{
                    {"text/uri-list", item.fileURL.toString(QUrl::FullyEncoded) + "\r\n"}};
            return QVariantMap{{"text/plain", item.text}};
    }
    return {};
}

QHash<int, QByteArray> ClipboardViewModel::roleNames() const {
    return {
        {PreviewRole, "preview"},  {ThumbnailRole, "thumbnail"}, {HasThumbnailRole, "hasThumbnail"},
        {CaptionRole, "caption"},  {CopiedRole, "copied"},       {DraggableRole, "draggable"},
        {DragDataRole, "dragData"}};
}

QString ClipboardViewModel::previewText(const QString& text) {
    // Characters as the user sees them, so an emoji is never split; looked
    // for in a bounded beginning, as a copied text may be long.
    return firstCharacters(cutText(text.trimmed(), kPreviewLength * 8), kPreviewLength);
}

QString ClipboardViewModel::caption(const ClipItem& item, bool copied) {
    const QString line =
        copied ? tr("Skopiowano")
               : QLocale().toString(item.date.toLocalTime().time(), QLocale::ShortFormat);
    // Copying it back gives only the beginning of what was copied.
    return item.shortened ? line + QString::fromUtf8(" · ") + tr("skrócony") : line;
}

void ClipboardViewModel::copyItem(int row) {
    if (row < 0 || row >= m_items.size()) return;
    // The id is kept for the timer below, since by then the card may stand in another row or be
    // gone.
    const QUuid id = m_items[row].id;
    ClipboardService::shared().copy(m_items[row]);
    setCopiedID(id);
    // A later click on another card is not cut short.
    Platform::get<Clock>().after(kCopiedDuration, this, [this, id] {
        if (m_copiedID == id) setCopiedID(std::nullopt);
    });
}

void ClipboardViewModel::deleteEntry(int row) {
    if (row < 0 || row >= m_items.size()) return;
    // The row is not removed here; it goes when the service's itemsChanged reaches followHistory.
    ClipboardService::shared().remove(m_items[row].id);
}

void ClipboardViewModel::clearHistory() {
    ClipboardService& service = ClipboardService::shared();
    service.setItems({});
    // setItems only replaces the list and signals; without this save the index file would keep its
    // image files and they would return at the next start.
    service.save();
}

void ClipboardViewModel::stripAppeared() {
    m_stripShown = true;
    // Pruning comes before the scroll, so that the first card is picked from what is left. It
    // signals synchronously, and m_items is already up to date when scrollToFirst reads it.
    ClipboardService::shared().pruneMissing();
    scrollToFirst();
}

void ClipboardViewModel::scrollToFirst() {
    if (m_items.isEmpty()) return;
    const QUuid id = m_items.first().id;
    // Once the strip has laid out its cards, and again after they settled.
    for (double delay : {0.0, kSecondScrollDelay}) {
        // The row is looked up when the timer fires: a card inserted meanwhile moves the target
        // from row 0 to row 1, and a removed one gives -1 and no scroll.
        Platform::get<Clock>().after(delay, this, [this, id] {
            if (const int row = rowOf(id); row >= 0) emit scrollRequested(row);
        });
    }
}

// Turns m_items into the service's list in two passes: drop what is gone, then put each row right
// from the top. For example, A B C becoming D C A first loses B, then gets D inserted at row 0 (D
// A C), then has C moved from row 2 to row 1. Each change to m_items sits between its begin and
// end calls, as views require.
void ClipboardViewModel::followHistory() {
    const QList<ClipItem>& next = ClipboardService::shared().items();
    const bool wasEmpty = m_items.isEmpty();
    const QUuid firstBefore = wasEmpty ? QUuid() : m_items.first().id;

    // Cards move, come and go one by one, so the others keep their state.
    QSet<QUuid> kept;
    for (const ClipItem& item : next) kept.insert(item.id);
    // Runs from the last row up, so a removal does not shift the rows still to be checked.
    for (int row = int(m_items.size()) - 1; row >= 0; --row) {
        if (kept.contains(m_items[row].id)) continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
    }
    for (int row = 0; row < next.size(); ++row) {
        // Comparing ids is enough, because an entry never changes once made.
        if (row < m_items.size() && m_items[row].id == next[row].id) continue;
        // Rows above this one already match, so a held entry is found further down and from is
        // greater than row. beginMoveRows counts its destination before the move, which for an
        // upward move is simply row.
        const int from = rowOf(next[row].id);
        if (from < 0) {
            beginInsertRows({}, row, row);
            m_items.insert(row, next[row]);
            endInsertRows();
        } else {
            beginMoveRows({}, from, from, {}, row);
            m_items.move(from, row);
            endMoveRows();
        }
    }

    if (empty() != wasEmpty) emit emptyChanged();
    // An emptied history forgets that the strip was shown, so the next copy does not scroll until
    // stripAppeared is called again.
    if (empty())
        m_stripShown = false;
    else if (m_stripShown && m_items.first().id != firstBefore)
        scrollToFirst();
}

void ClipboardViewModel::setCopiedID(std::optional<QUuid> id) {
    const std::optional<QUuid> previous = m_copiedID;
    // Set before the refreshes, because data() compares against m_copiedID when the views read the
    // two cards again: the old one loses its mark, the new one gains it.
    m_copiedID = id;
    refreshCopied(previous);
    refreshCopied(id);
}

void ClipboardViewModel::refreshCopied(const std::optional<QUuid>& id) {
    if (!id) return;
    // The marked entry may have left the history; then there is no card to refresh.
    if (const int row = rowOf(*id); row >= 0)
        emit dataChanged(index(row), index(row), {CaptionRole, CopiedRole});
}

int ClipboardViewModel::rowOf(const QUuid& id) const {
    for (int row = 0; row < m_items.size(); ++row)
        if (m_items[row].id == id) return row;
    return -1;
}
