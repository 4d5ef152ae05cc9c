/*
 * Hands back the link state and byte counters the test set last; one mutex guards both, so a
 * worker thread may read while the test writes.
 */
#pragma once

#include <QMutex>

#include "platform/NetworkLink.h"

class FakeNetworkLink : public NetworkLink {
public:
    NetworkLinkState linkState() override {
        QMutexLocker lock(&m_mutex);
        return m_state;
    }
    ByteCounters readCounters() override {
        QMutexLocker lock(&m_mutex);
        return m_counters;
    }
    void setState(const NetworkLinkState& state) {
        QMutexLocker lock(&m_mutex);
        m_state = state;
    }
    void setCounters(quint64 received, quint64 sent) {
        QMutexLocker lock(&m_mutex);
        m_counters = {received, sent};
    }

private:
    QMutex m_mutex;
    NetworkLinkState m_state;
    /* Locked apart from the state, so two reads may straddle a change. */
    ByteCounters m_counters;
};
