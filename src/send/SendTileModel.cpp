/*
 * Mirrors the shared store's destination list as rows for QML and passes the tiles' actions on to
 * that store. The model keeps its own copy of the list, which fixes the number and order of rows,
 * while jobs, results and the pending choice are looked up in the store by destination id whenever
 * a role is read. A change to the list goes through reload, which may reset the model; the store's
 * other three signals go straight to refresh, which announces changed rows.
 */
#include "send/SendTileModel.h"

#include <QFileInfo>

#include "core/SystemColors.h"
#include "send/SendStore.h"
#include "send/TransferFormat.h"

SendTileModel::SendTileModel(QObject* parent) : QAbstractListModel(parent) {
    SendStore& store = SendStore::shared();
    m_destinations = store.destinations();
    connect(&store, &SendStore::destinationsChanged, this, &SendTileModel::reload);
    for (auto signal :
         {&SendStore::jobsChanged, &SendStore::resultsChanged, &SendStore::choiceChanged})
        connect(&store, signal, this, &SendTileModel::refresh);
}

// Compares ids in order, so a renamed destination only refreshes its row, while going from A, B to
// B, A resets the model just as adding or removing one does.
void SendTileModel::reload() {
    const QList<SendDestination>& now = SendStore::shared().destinations();
    QList<QUuid> before, after;
    for (const auto& d : std::as_const(m_destinations)) before.append(d.id);
    for (const auto& d : now) after.append(d.id);
    if (before == after) {
        // Same tiles: keep them (and their hover state), show the new fields.
        m_destinations = now;
        refresh();
        return;
    }
    // rowCount reads m_destinations, so the list may only be swapped between the begin and end
    // calls.
    beginResetModel();
    m_destinations = now;
    endResetModel();
    emit countChanged();
}

// Without the guard an empty list would ask for index(-1), which is invalid. No roles are named,
// so views re-read them all.
void SendTileModel::refresh() {
    if (!m_destinations.isEmpty()) emit dataChanged(index(0), index(count() - 1));
}

bool SendTileModel::canAdd() const {
    return count() < SendStore::kMaxDestinations;
}

QColor SendTileModel::successColor() {
    return SystemColors::green();
}

QColor SendTileModel::failureColor() {
    return SystemColors::orange();
}

int SendTileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

// A result outranks a running job in the status kind and text, but progress and running still
// follow the job. With both present a tile can read "success" while running is true.
QVariant SendTileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const SendDestination& d = m_destinations[index.row()];
    const SendStore& store = SendStore::shared();
    const auto result = store.results().constFind(d.id);
    const auto job = store.jobs().constFind(d.id);
    const bool hasResult = result != store.results().cend();
    const bool running = job != store.jobs().cend();
    switch (role) {
        // QUuid::fromString accepts this form without braces and in upper case, so the actions
        // below can turn the text back into the same id.
        case IdRole:
            return d.id.toString(QUuid::WithoutBraces).toUpper();
        case NameRole:
            return d.name;
        case PathRole:
            return d.path;
        case NetworkRole:
            return d.network;
        case MoveRole:
            return d.move;
        case FolderRole:
            return QFileInfo(d.path).fileName();
        case StatusKindRole:
            if (hasResult) return result->success ? "success" : "failure";
            return running ? "job" : "hint";
        case StatusTextRole:
            if (hasResult) return result->text;
            if (running) return TransferFormat::byteCounts(job->done, job->total);
            return TransferFormat::folderHint(d.path);
        case ProgressRole:
            return running ? TransferFormat::progress(job->done, job->total) : 0.0;
        case RunningRole:
            return running;
        case ChoosingRole:
            return store.choice() && store.choice()->destination == d.id;
    }
    return {};
}

QHash<int, QByteArray> SendTileModel::roleNames() const {
    return {{IdRole, "destId"},
            {NameRole, "name"},
            {PathRole, "path"},
            {NetworkRole, "network"},
            {MoveRole, "move"},
            {FolderRole, "folder"},
            {StatusKindRole, "statusKind"},
            {StatusTextRole, "statusText"},
            {ProgressRole, "progress"},
            {RunningRole, "running"},
            {ChoosingRole, "choosing"}};
}

void SendTileModel::offer(const QList<QUrl>& urls, const QString& id) {
    SendStore::shared().offer(urls, QUuid::fromString(id));
}

void SendTileModel::cancel(const QString& id) {
    SendStore::shared().cancel(QUuid::fromString(id));
}

void SendTileModel::openFolder(const QString& id) {
    SendStore::shared().openFolder(QUuid::fromString(id));
}

// Empty text has to become nullopt, since fromString would turn it into a null id that still
// counts as a destination to replace.
void SendTileModel::chooseFolder(const QString& id) {
    SendStore::shared().chooseFolder(id.isEmpty() ? std::nullopt
                                                  : std::optional<QUuid>(QUuid::fromString(id)));
}

void SendTileModel::remove(const QString& id) {
    SendStore::shared().remove(QUuid::fromString(id));
}

void SendTileModel::addFolders(const QList<QUrl>& urls) {
    SendStore::shared().addFolders(urls);
}

void SendTileModel::log(const QString& message) {
    SendStore::shared().log(message);
}

void SendTileModel::confirmChoice(bool move) {
    SendStore::shared().confirmChoice(move);
}

void SendTileModel::cancelChoice() {
    SendStore::shared().cancelChoice();
}
