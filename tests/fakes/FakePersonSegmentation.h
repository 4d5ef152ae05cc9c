#pragma once

#include <QMutex>
#include <atomic>

#include "platform/PersonSegmentation.h"

// Answers every picture with the mask the test set, counting the calls.
class FakePersonSegmentation : public PersonSegmentation {
public:
    bool isAvailable() const override { return available; }
    QImage personMask(const QImage&) override {
        ++calls;
        QMutexLocker lock(&m_mutex);
        return m_mask;
    }
    void setMask(const QImage& mask) {
        QMutexLocker lock(&m_mutex);
        m_mask = mask;
    }

    bool available = true;
    std::atomic<int> calls = 0;

private:
    QMutex m_mutex;
    QImage m_mask;
};
