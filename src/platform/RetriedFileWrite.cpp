#include "platform/RetriedFileWrite.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/AtomicFile.h"
#include "platform/Platform.h"

namespace {

// Contents made over a file that another program changed meanwhile are made
// again after a short pause; a file still changing after this many tries is
// left to that program and written at the next retry, so that nothing it
// wrote is lost.
constexpr int kWriteTries = 100;
constexpr unsigned long kOvertakenPauseMs = 10;

struct Checks {
    std::function<bool()> stillCurrent;
    std::function<std::optional<QString>(const QByteArray&)> refusal;
    std::function<void(int)> replaced;
};

std::optional<QString> writeOver(const QString& path, const RetriedFileWrite::Contents& contents,
                                 const Checks& checks) {
    for (int attempt = 1; attempt <= kWriteTries; ++attempt) {
        bool overtaken = false;
        int old = -1;
        const QByteArray bytes = contents();
        if (checks.refusal)
            if (auto refused = checks.refusal(bytes)) return refused;
        const auto error = writeFileAtomically(path, bytes, checks.stillCurrent, &overtaken,
                                               checks.replaced ? &old : nullptr);
        if (old >= 0) checks.replaced(old);
        if (!overtaken) return error;
        QThread::msleep(kOvertakenPauseMs);
    }
    return QString::fromUtf8("inny program wciąż zapisuje %1").arg(path);
}

}  // namespace

RetriedFileWrite::RetriedFileWrite(QString path, SerialQueue& queue, std::function<Contents()> take,
                                   double delay, double retryDelay, QObject* parent)
    : QObject(parent),
      m_path(std::move(path)),
      m_queue(queue),
      m_take(std::move(take)),
      m_delay(delay),
      m_retryDelay(retryDelay) {}

void RetriedFileWrite::changed() {
    ++m_generation;
    schedule(m_delay);
}

void RetriedFileWrite::schedule(double delay) {
    if (m_pendingWrite || m_writing) return;  // the write under way follows up
    if (delay <= 0) {
        writeNow();
        return;
    }
    m_pendingWrite = Platform::get<Clock>().after(delay, this, [this] {
        m_pendingWrite = nullptr;
        writeNow();
    });
}

void RetriedFileWrite::writeNow() {
    if (m_generation == m_writtenGeneration || m_writing) return;
    m_writing = true;
    const quint64 generation = m_generation;
    m_queue.run<std::optional<QString>>(
        this,
        [path = m_path, contents = m_take(),
         checks = Checks{m_stillCurrent, m_refusal, m_replaced}] {
            return writeOver(path, contents, checks);
        },
        [this, generation](std::optional<QString> error) { finished(generation, error, true); });
}

void RetriedFileWrite::finished(quint64 generation, const std::optional<QString>& error,
                                bool followUp) {
    m_writing = false;
    if (!error) m_writtenGeneration = std::max(m_writtenGeneration, generation);
    if (followUp) {
        if (error)
            schedule(m_retryDelay);
        else if (m_generation != m_writtenGeneration)
            schedule(m_delay);  // changes made while this write ran
    }
    emit written(error);
}

void RetriedFileWrite::flush() {
    m_queue.drain();
    QCoreApplication::sendPostedEvents(this);  // the answer of a write that just ended
    if (m_generation == m_writtenGeneration) return;
    delete m_pendingWrite;
    // A retry would only repeat what just failed.
    finished(m_generation, writeOver(m_path, m_take(), {m_stillCurrent, m_refusal, m_replaced}),
             false);
}

std::optional<QString> RetriedFileWrite::writeLeft() {
    m_queue.drain();
    if (m_generation == m_writtenGeneration) return std::nullopt;
    const auto error = writeOver(m_path, m_take(), {m_stillCurrent, m_refusal, m_replaced});
    if (!error) m_writtenGeneration = m_generation;
    return error;
}
