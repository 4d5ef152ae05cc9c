#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

struct LocalVolume;

// The drives tool: one row per volume with its usage, free space, a
// warning when space runs low, and its speed test. Reads the volumes again
// when it is made, that is each time the tool comes on screen.
class MediaDrivesPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {id, name, internal, low, used, freeText, state ("idle", "running",
    // "done", "failed"), phase, writeText, readText} per volume, in order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit MediaDrivesPanelModel(QObject* parent = nullptr);

    // Under 20 GB free, or under 5 % of the volume.
    static bool isLowOnSpace(const LocalVolume& volume);
    // "↑ 2875 MB/s": whole megabytes a second, cut toward zero.
    static QString speedText(const char* arrow, double megabytes);

    QVariantList rows() const;
    Q_INVOKABLE void test(const QString& id);

signals:
    void changed();
};
