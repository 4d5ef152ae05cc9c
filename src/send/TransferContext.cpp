/*
 * Keeps the cancel flag and byte counts of a transfer behind one mutex, and the total in an atomic
 * beside it. Progress is the finished items' bytes plus those written since beginItem, so
 * beginItem must come before an item's addWritten calls.
 */
#include "send/TransferContext.h"

#include <algorithm>

TransferContext::TransferContext(std::function<double()> now) : m_now(std::move(now)) {}

void TransferContext::cancel() {
    std::lock_guard lock(m_lock);
    m_cancelled = true;
}

bool TransferContext::isCancelled() const {
    std::lock_guard lock(m_lock);
    return m_cancelled;
}

void TransferContext::beginItem(qint64 finished) {
    std::lock_guard lock(m_lock);
    m_base = finished;
    m_written = 0;
}

void TransferContext::addWritten(qint64 bytes) {
    std::lock_guard lock(m_lock);
    m_written += bytes;
}

void TransferContext::reportProgress(bool force) {
    const double now = m_now();
    qint64 done = 0;
    {
        std::lock_guard lock(m_lock);
        // A report dropped here loses no bytes: they stay counted and show in the next one.
        if (!force && now - m_lastReport <= kReportInterval) return;
        m_lastReport = now;
        done = m_base + m_written;
    }
    // Called after the lock: it only posts to the main thread.
    const qint64 total = m_total;
    // A file that grows while being copied can write more than the total, hence the cap.
    if (report) report(std::min(done, total), total);
}
