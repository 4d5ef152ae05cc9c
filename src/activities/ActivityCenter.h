#pragma once

#include <QObject>
#include <QUuid>
#include <optional>

#include "activities/Activity.h"

// Holds the one live activity on screen and clears it when its time is up.
class ActivityCenter : public QObject {
    Q_OBJECT
public:
    static ActivityCenter& shared();

    const std::optional<Activity>& current() const { return m_current; }

    // Makes `activity` current at once for `duration` seconds; a plain notice
    // does not displace a headphone card.
    void show(const Activity& activity, double duration);
    // Puts a changed copy of the current activity in its place, keeping its
    // deadline. Does nothing unless `activity` has the current one's id.
    void replaceCurrent(const Activity& activity);

signals:
    void currentChanged();

private:
    friend class ServiceRegistry;
    ActivityCenter() = default;
    void dismissIfCurrent(const QUuid& id);
    void setCurrent(std::optional<Activity> activity);

    std::optional<Activity> m_current;
};
