/*
 * Serves the shared export watcher's lists to QML as plain maps. Nothing is cached here: a getter
 * reads the watcher afresh, and the watcher's change signals are passed on as the property
 * notifications that make a view read again. Folder commands go straight to the watcher, whose own
 * signal then brings the changed list back.
 */
#include "companions/editors/ExportsPanelModel.h"

#include <QFileInfo>
#include <cmath>

#include "companions/editors/ExportWatcher.h"
#include "send/TransferFormat.h"

ExportsPanelModel::ExportsPanelModel(QObject* parent) : QObject(parent) {
    ExportWatcher& watcher = ExportWatcher::shared();
    connect(&watcher, &ExportWatcher::growingChanged, this, &ExportsPanelModel::growingChanged);
    connect(&watcher, &ExportWatcher::recentChanged, this, &ExportsPanelModel::recentChanged);
    connect(&watcher, &ExportWatcher::customFoldersChanged, this,
            &ExportsPanelModel::foldersChanged);
    // Emptiness depends on both lists, so a change of either one announces it, even when the value
    // itself stays the same.
    for (auto signal : {&ExportWatcher::growingChanged, &ExportWatcher::recentChanged})
        connect(&watcher, signal, this, &ExportsPanelModel::emptyChanged);
}

QVariantList ExportsPanelModel::growing() const {
    QVariantList rows;
    for (const ExportWatcher::Growing& file : ExportWatcher::shared().growing())
        rows << QVariantMap{{"name", file.name}, {"progress", progressText(file.size, file.rate)}};
    return rows;
}

QVariantList ExportsPanelModel::recent() const {
    QVariantList tiles;
    // The id serves as the file's path here, which is why the shown name is its last component.
    // Without a thumbnail a null image is passed, and hasThumbnail tells the view not to draw it.
    for (const ExportWatcher::Export& item : ExportWatcher::shared().recent())
        tiles << QVariantMap{{"id", item.id},
                             {"url", item.url},
                             {"name", QFileInfo(item.id).fileName()},
                             {"sizeText", TransferFormat::byteCount(item.size)},
                             {"hasThumbnail", item.thumbnail.has_value()},
                             {"thumbnail", item.thumbnail.value_or(QImage())}};
    return tiles;
}

QVariantList ExportsPanelModel::folders() const {
    QVariantList chips;
    for (const QString& path : ExportWatcher::shared().customFolders())
        chips << QVariantMap{{"path", path}, {"name", QFileInfo(path).fileName()}};
    return chips;
}

bool ExportsPanelModel::empty() const {
    const ExportWatcher& watcher = ExportWatcher::shared();
    return watcher.recent().isEmpty() && watcher.growing().isEmpty();
}

QString ExportsPanelModel::progressText(qint64 size, double rate) {
    // The rate loses its fraction instead of being rounded: 1999.9 is formatted as 1999 bytes.
    return TransferFormat::byteCount(size) + QStringLiteral(" · ") +
           TransferFormat::byteCount(static_cast<qint64>(std::trunc(rate))) + QStringLiteral("/s");
}

void ExportsPanelModel::chooseFolder() {
    ExportWatcher::shared().chooseFolder();
}

void ExportsPanelModel::removeFolder(const QString& path) {
    ExportWatcher::shared().removeFolder(path);
}
