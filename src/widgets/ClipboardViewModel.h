#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QUuid>
#include <optional>

#include "widgets/ClipItem.h"

// The clipboard widget: one card per entry of the shared clipboard history,
// newest first, and which card shows the copied confirmation. Clicking a
// card puts its entry back on the pasteboard; the strip of cards scrolls to
// the newest card when it comes into view and whenever a new entry leads.
class ClipboardViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyHint READ emptyHint CONSTANT)
    Q_PROPERTY(QString clearTitle READ clearTitle CONSTANT)
    Q_PROPERTY(QString cardTooltip READ cardTooltip CONSTANT)
    // Why the image files may be missing at the next start; "" when all is well.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    enum Role {
        PreviewRole = Qt::UserRole + 1,  // the text shown on a card without a thumbnail
        ThumbnailRole,
        HasThumbnailRole,
        CaptionRole,  // the time of the copy, or the confirmation
        CopiedRole,
        DraggableRole,
        DragDataRole,
    };

    static constexpr double kCopiedDuration = 1.2;
    static constexpr double kSecondScrollDelay = 0.45;
    static constexpr int kPreviewLength = 400;

    explicit ClipboardViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool empty() const { return m_items.isEmpty(); }
    static QString emptyTitle() { return QStringLiteral("Schowek jest pusty"); }
    static QString emptyHint() { return QStringLiteral("Skopiowane teksty pojawią się tutaj"); }
    static QString clearTitle() { return QStringLiteral("Wyczyść"); }
    static QString cardTooltip() { return QStringLiteral("Kliknij, aby skopiować ponownie"); }

    QString problem() const;
    std::optional<QUuid> copiedID() const { return m_copiedID; }

    // A card's text: trimmed and cut to its first 400 characters.
    static QString previewText(const QString& text);
    // The time of day of a copy in the locale's short style, or the confirmation.
    static QString caption(const ClipItem& item, bool copied);

    // Puts the card's entry back on the pasteboard and shows the
    // confirmation on it for 1.2 s, unless another card takes it first.
    Q_INVOKABLE void copyItem(int row);
    Q_INVOKABLE void deleteEntry(int row);
    // Empties the history; no file is deleted and nothing is asked.
    Q_INVOKABLE void clearHistory();
    // The strip came into view: forget deleted image files, show the newest card.
    Q_INVOKABLE void stripAppeared();
    // Asks the strip, now and 0.45 s later, to bring the newest card to its leading edge.
    void scrollToFirst();

signals:
    void emptyChanged();
    void problemChanged();
    // The strip brings the card of this row to its leading edge.
    void scrollRequested(int row);

private:
    void followHistory();
    void setCopiedID(std::optional<QUuid> id);
    void refreshCopied(const std::optional<QUuid>& id);
    int rowOf(const QUuid& id) const;

    QList<ClipItem> m_items;
    std::optional<QUuid> m_copiedID;
    bool m_stripShown = false;
};
