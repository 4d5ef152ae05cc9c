#pragma once

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

#include "support/DBusMock.h"

// A small UDisks2 on the test's session bus: drives and block devices that
// the test adds, mounts, unmounts and takes away, with file systems that
// refuse to unmount while marked busy.
class UDisksMock {
public:
    UDisksMock();

    bool isRunning() const { return m_mock && m_mock->isRunning(); }

    // Objects under /org/freedesktop/UDisks2/{drives,block_devices}/<name>;
    // each returns the object path.
    QString addDrive(const QString& name, const QVariantMap& drive);
    // `interfaces` by their short names: "Block", "Filesystem", "Partition", …
    QString addBlock(const QString& name, const QMap<QString, QVariantMap>& interfaces);
    void setMountPoints(const QString& block, const QStringList& paths);
    // `count` USB disks named <prefix>0…, each with one file system mounted
    // at <folder>/<its name>, the folders left to the caller.
    void addMountedDisks(const QString& prefix, const QString& folder, int count);
    void remove(const QString& path);
    void setBusy(const QString& block, bool busy);
    // How often a method of the object was called.
    int callCount(const QString& path, const QString& method);

    static QVariant objectPath(const QString& path);
    // Mount points as UDisks2 sends them: NUL-ended byte strings.
    static QVariant mountPoints(const QStringList& paths);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DBusMock> m_mock;
};
