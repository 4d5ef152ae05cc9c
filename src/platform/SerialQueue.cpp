/*
 * Runs the jobs on a thread pool capped at one thread, which keeps them from overlapping;
 * destruction and drain both block until the pool is idle.
 */
#include "platform/SerialQueue.h"

#include <QThread>

SerialQueue::SerialQueue(const QString& label) : m_label(label) {
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(30000);
}

SerialQueue::~SerialQueue() {
    m_pool.waitForDone();
}

void SerialQueue::async(std::function<void()> work) {
    m_pool.start([label = m_label, work = std::move(work)] {
        QThread::currentThread()->setObjectName(label);
        work();
    });
}

void SerialQueue::drain() {
    m_pool.waitForDone();
}
