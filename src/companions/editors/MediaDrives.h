#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

#include "companions/editors/SpeedTest.h"
#include "platform/LocalVolumes.h"

class FileOperations;

// The volumes of the editors' drives tool and their speed tests. The list is
// read again each time the tool comes on screen and after every test; it
// does not follow mounts in between.
class MediaDrives : public QObject {
    Q_OBJECT
public:
    struct SpeedState {
        enum class Kind { Idle, Running, Done, Failed };
        Kind kind = Kind::Idle;
        QString phase;  // while running: "Zapis…" or "Odczyt…"
        SpeedTest::Result result;
        bool operator==(const SpeedState&) const = default;
    };
    // The hidden test file's name begins with it.
    static constexpr const char* kTestFilePrefix = ".Brimlet-test-predkosci-";

    static MediaDrives& shared();

    // Internal volumes first, each group by name.
    QList<LocalVolume> volumes() const { return m_volumes; }
    SpeedState speed(const QString& id) const { return m_speed.value(id); }

    void refresh();
    // Starts a test of the volume unless one runs already; returns at once.
    void runSpeedTest(const LocalVolume& volume);
    // Tests write smaller files than the gigabyte of a real test.
    void setTestSize(size_t blockSize, int blocks, qint64 reserve);

    // A folder the user may write to on the volume itself: its mount point,
    // else the home or the temporary folder when they lie on it.
    static std::optional<QString> testFolder(const QString& mountPoint, FileOperations& files);

signals:
    void volumesChanged();
    void speedChanged(const QString& id);

private:
    friend class ServiceRegistry;
    MediaDrives() = default;
    void setSpeed(const QString& id, const SpeedState& state);

    QList<LocalVolume> m_volumes;
    QHash<QString, SpeedState> m_speed;
    SpeedTest::Plan m_plan;
};
