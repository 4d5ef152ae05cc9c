#pragma once

#include <QObject>

#include "pet/MoodInputs.h"
#include "pet/NotchPet.h"
#include "platform/SerialQueue.h"
#include "platform/Workspace.h"

class PlatformTimer;

// The pet's mood, worked out again every 3 s while at least one pet view is
// on screen. Meanwhile it holds a user of the system statistics (for the
// processor load) and of the key-press watch.
class PetModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString mood READ moodName NOTIFY moodChanged)
public:
    static PetModel& shared();
    ~PetModel() override;

    NotchPet::Mood mood() const { return m_mood; }
    QString moodName() const { return NotchPet::rawValue(m_mood); }
    int users() const { return m_users; }
    bool isRunning() const { return m_timer != nullptr; }

    void start();
    void stop();
    // Reads the machine and publishes the mood when it changed.
    void refresh();
    // What the mood rule reads, but the applications making sound.
    static MoodInputs readInputs();
    // The ids of the applications making sound now. Blocks on the sound server.
    static QStringList playingApplicationIds(const QList<RunningApplication>& running,
                                             const QStringList& ignored);

    // Waits for a refresh under way (tests).
    void drain() { m_queue.drain(); }

signals:
    void moodChanged();

private:
    friend class ServiceRegistry;
    PetModel() = default;
    void publish(NotchPet::Mood mood);

    NotchPet::Mood m_mood = NotchPet::Mood::Awake;
    PlatformTimer* m_timer = nullptr;
    int m_users = 0;
    SerialQueue m_queue{"brimlet.pet"};
};
