#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>

#include "platform/MountedVolumes.h"

// Volumes that tests mount and unmount; answers come at once.
class FakeMountedVolumes : public MountedVolumes {
    Q_OBJECT
public:
    void start() override;
    void describe(const QString& path, QObject* context,
                  std::function<void(std::optional<VolumeFacts>)> done) override;
    void unmountAndEject(const QString& path, QObject* context,
                         std::function<void(bool)> done) override;

    // Present before start, or changed in place: no event.
    void attach(const VolumeFacts& volume);
    void mount(const VolumeFacts& volume);
    void unmount(const QString& path);

    bool started = false;
    QSet<QString> busy;  // paths whose disk refuses to go
    QStringList ejectRequests;

private:
    QMap<QString, VolumeFacts> m_volumes;
};
