#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "core/KeyedListModel.h"
#include "core/NotchState.h"
#include "send/SendStore.h"

// The transfer card of the collapsed notch: the first six rows of the
// running sends and downloads, a line that counts the rest, and where the
// rows start below the notch.
class TransferCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    // The rows shown, keyed by their ids.
    Q_PROPERTY(KeyedListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString overflowText READ overflowText NOTIFY rowsChanged)
    Q_PROPERTY(double topPadding READ topPadding NOTIFY notchStateChanged)
    Q_PROPERTY(QColor doneColor READ doneColor CONSTANT)

public:
    static constexpr int kShownRows = 6;

    explicit TransferCardModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    KeyedListModel* rows() { return &m_rows; }
    QString overflowText() const;
    double topPadding() const;
    static QColor doneColor();

    // A row's texts: id, file, destination ("→ NAS", "↓ Pobrane"), icon,
    // done, fraction, percent.
    static QVariantMap rowView(const SendStore::TransferRow& row);

signals:
    void notchStateChanged();
    void rowsChanged();

private:
    QList<SendStore::TransferRow> allRows() const;
    void showRows();

    QPointer<NotchState> m_state;
    KeyedListModel m_rows{"rowId", "row"};
};
