#pragma once

#include <QMutex>

#include "platform/CameraUsage.h"

class FakeCameraUsage : public CameraUsage {
public:
    QList<qint64> cameraUsers() override {
        QMutexLocker lock(&m_mutex);
        return m_users;
    }
    void setUsers(const QList<qint64>& users) {
        QMutexLocker lock(&m_mutex);
        m_users = users;
    }

private:
    QMutex m_mutex;
    QList<qint64> m_users;
};
