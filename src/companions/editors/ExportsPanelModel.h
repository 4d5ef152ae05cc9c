#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The exports tool of the editors tab: files being written with their size
// and rate, the recent finished exports as tiles, and the user's own export
// folders, which can be added and removed here.
class ExportsPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {name, progress} per file being written, by name.
    Q_PROPERTY(QVariantList growing READ growing NOTIFY growingChanged)
    // {id, url, name, sizeText, hasThumbnail, thumbnail (a QImage)} per
    // export, newest first.
    Q_PROPERTY(QVariantList recent READ recent NOTIFY recentChanged)
    // {path, name} per custom folder, in the order added.
    Q_PROPERTY(QVariantList folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
public:
    explicit ExportsPanelModel(QObject* parent = nullptr);

    QVariantList growing() const;
    QVariantList recent() const;
    QVariantList folders() const;
    bool empty() const;

    // The size so far and the rate in bytes per second, both as byte counts.
    static QString progressText(qint64 size, double rate);

    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void removeFolder(const QString& path);

signals:
    void growingChanged();
    void recentChanged();
    void foldersChanged();
    void emptyChanged();
};
