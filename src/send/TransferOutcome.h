#pragma once

#include <QList>
#include <QString>

// What a transfer worker returns.
struct TransferOutcome {
    enum class Kind { Transferred, Failed, Cancelled };

    Kind kind = Kind::Transferred;
    qsizetype count = 0;  // items copied or moved
    QString message;      // why it failed
    QList<int> moved;     // items whose source now lies in the folder only
    QList<int> skipped;   // items already in the folder or holding it
};
