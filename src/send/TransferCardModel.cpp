/*
 * Joins the rows of running sends and downloads into the one list the transfer card shows. A
 * change in either store raises rowsChanged, which makes bindings read overflowText again and runs
 * showRows to refill the keyed row model. Only the shown rows are kept here; the full list is read
 * from both stores each time, sends before downloads.
 */
#include "send/TransferCardModel.h"

#include "core/NotchState.h"
#include "core/PolishNoun.h"
#include "core/SystemColors.h"
#include "send/DownloadMonitor.h"
#include "send/TransferFormat.h"

TransferCardModel::TransferCardModel(QObject* parent) : QObject(parent) {
    connect(&SendStore::shared(), &SendStore::transferRowsChanged, this,
            &TransferCardModel::rowsChanged);
    connect(&DownloadMonitor::shared(), &DownloadMonitor::rowsChanged, this,
            &TransferCardModel::rowsChanged);
    connect(this, &TransferCardModel::rowsChanged, this, &TransferCardModel::showRows);
    // The connections bring later changes only, so rows already there when the card is created are
    // filled in here.
    showRows();
}

void TransferCardModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit notchStateChanged();
}

QList<SendStore::TransferRow> TransferCardModel::allRows() const {
    return SendStore::shared().transferRows() + DownloadMonitor::shared().rows();
}

QVariantMap TransferCardModel::rowView(const SendStore::TransferRow& row) {
    const bool done = row.fraction >= 1;
    QString icon = row.download ? "arrow.down.circle.fill"
                   : row.move   ? "arrow.right.doc.on.clipboard"
                                : "doc.on.doc";
    if (done) icon = "checkmark.circle.fill";
    return {{"id", row.id},
            {"file", row.file},
            {"destination", QString::fromUtf8(row.download ? "↓ " : "→ ") + row.destination},
            {"icon", icon},
            {"done", done},
            {"fraction", row.fraction},
            {"indeterminate", row.indeterminate},
            {"percent",
             row.indeterminate ? QString::fromUtf8("…") : TransferFormat::percent(row.fraction)}};
}

void TransferCardModel::showRows() {
    QList<KeyedListModel::Row> rows;
    // mid() stops at the end of a shorter list, so three rows in all simply give three.
    for (const SendStore::TransferRow& row : allRows().mid(0, kShownRows))
        rows.append({row.id, rowView(row)});
    m_rows.setRows(rows);
}

QString TransferCardModel::overflowText() const {
    // The difference is signed: two rows give -4 and thus no text, eight rows give 2 to count.
    const qsizetype rest = allRows().size() - kShownRows;
    static const PolishNoun more{"kolejny", "kolejne", "kolejnych"};
    return rest > 0 ? "+" + more.counted(rest) : QString();
}

double TransferCardModel::topPadding() const {
    // The QPointer turns null once the state is destroyed, which then gives the plain padding.
    if (!m_state || m_state->systemIsland()) return 12;
    if (m_state->hasNotch() || m_state->isIsland()) return m_state->notchSize().height() + 6;
    return 12;
}

QColor TransferCardModel::doneColor() {
    return SystemColors::green();
}
