#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "send/SendDestination.h"

// The saved send destinations and the running copy and move jobs.
class SendStore : public QObject {
    Q_OBJECT
public:
    // One file in transfer, of a send job or of a download.
    struct TransferRow {
        QString id;
        QString file;
        QString destination;
        bool move = false;
        double fraction = 0;
        bool download = false;

        bool operator==(const TransferRow&) const = default;
    };

    static SendStore& shared();

    const QList<SendDestination>& destinations() const { return m_destinations; }
    void setDestinations(const QList<SendDestination>& destinations);

    // One row per file of each running job, in job order.
    const QList<TransferRow>& transferRows() const { return m_transferRows; }
    void setTransferRows(const QList<TransferRow>& rows);

signals:
    void destinationsChanged();
    void transferRowsChanged();

private:
    SendStore() = default;
    QList<SendDestination> m_destinations;
    QList<TransferRow> m_transferRows;
};
