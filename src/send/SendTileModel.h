#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QUrl>

#include "send/SendDestination.h"

// The destination tiles of the send widget and of the drop chooser: one row
// per saved destination of the shared send store, with its running job,
// last result and pending copy-or-move question, and the store's actions.
class SendTileModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY countChanged)
    Q_PROPERTY(QColor successColor READ successColor CONSTANT)
    Q_PROPERTY(QColor failureColor READ failureColor CONSTANT)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        PathRole,
        NetworkRole,
        MoveRole,        // the destination's last decision: move
        FolderRole,      // the last path component
        StatusKindRole,  // "hint", "job", "success" or "failure"
        StatusTextRole,
        ProgressRole,
        RunningRole,
        ChoosingRole,  // the copy-or-move question is pending for it
    };

    explicit SendTileModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_destinations.size()); }
    bool canAdd() const;
    static QColor successColor();
    static QColor failureColor();

    Q_INVOKABLE void offer(const QList<QUrl>& urls, const QString& id);
    Q_INVOKABLE void cancel(const QString& id);
    Q_INVOKABLE void openFolder(const QString& id);
    // Re-points the destination, or adds one when `id` is empty.
    Q_INVOKABLE void chooseFolder(const QString& id);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void addFolders(const QList<QUrl>& urls);
    Q_INVOKABLE void log(const QString& message);
    Q_INVOKABLE void confirmChoice(bool move);
    Q_INVOKABLE void cancelChoice();

signals:
    void countChanged();

private:
    void reload();
    void refresh();

    QList<SendDestination> m_destinations;
};
