#pragma once

#include <QList>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <mutex>

// The progress and cancel state of one running transfer, shared by the main
// thread and the worker. Progress is counted from bytes written and reaches
// `report` at most every 0.1 s, except forced reports.
class TransferContext {
public:
    static constexpr double kReportInterval = 0.1;

    // `now`: seconds on a monotonic clock, read on the worker.
    explicit TransferContext(std::function<double()> now);

    std::function<void(qint64 done, qint64 total)> report;
    std::function<void(const QList<qint64>& sizes)> sizesReport;

    void cancel();
    bool isCancelled() const;

    void setTotal(qint64 total) { m_total = total; }
    qint64 total() const { return m_total; }

    // Bytes of the items finished before the one now under way.
    void beginItem(qint64 finished);
    void addWritten(qint64 bytes);
    void reportProgress(bool force);

private:
    std::function<double()> m_now;
    mutable std::mutex m_lock;
    bool m_cancelled = false;
    qint64 m_base = 0;
    qint64 m_written = 0;
    double m_lastReport = 0;
    std::atomic<qint64> m_total{0};
};
