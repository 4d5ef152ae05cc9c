#pragma once

#include <QMutex>

#include "platform/CameraUsage.h"

// The processes holding a camera, set by the test; every change is announced.
class FakeCameraUsage : public CameraUsage {
public:
    void startWatching() override {}
    QList<qint64> cameraUsers() override {
        QMutexLocker lock(&m_mutex);
        return m_users;
    }
    void setUsers(const QList<qint64>& users) {
        {
            QMutexLocker lock(&m_mutex);
            m_users = users;
        }
        emit changed();
    }

private:
    QMutex m_mutex;
    QList<qint64> m_users;
};
