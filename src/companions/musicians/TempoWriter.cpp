#include "companions/musicians/TempoWriter.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <cmath>

#include "companions/musicians/WorkstationControls.h"
#include "companions/musicians/WorkstationText.h"
#include "core/Rounding.h"

TempoWriter::TempoWriter(QObject* parent)
    : QObject(parent), m_generation(std::make_shared<std::atomic<unsigned>>(0)) {}

TempoWriter::~TempoWriter() {
    // A write under way stops at its next pass.
    ++*m_generation;
}

bool TempoWriter::run(WorkstationControls& controls, int target,
                      const std::atomic<unsigned>& current, unsigned generation) {
    for (int pass = 0; pass < kPasses; ++pass) {
        if (current != generation) return false;
        const auto value = controls.tempoValue();
        const auto current = value ? WorkstationText::tempo(*value) : std::nullopt;
        if (!current) return false;
        const double difference = target - Rounding::halfAwayFromZero(*current);
        if (difference == 0) return true;
        if (std::abs(difference) >= kStepFrom && !controls.writesDirectly()) {
            if (difference > 0)
                controls.incrementTempo();
            else
                controls.decrementTempo();
        } else {
            controls.writeTempo(target);
        }
        QThread::msleep(kPauseMs);
    }
    return false;
}

void TempoWriter::write(std::shared_ptr<WorkstationControls> controls, int target,
                        std::function<void(bool)> done) {
    const unsigned generation = ++*m_generation;
    QPointer<TempoWriter> self = this;
    QThreadPool::globalInstance()->start(
        [self, controls, target, generation, done, counter = m_generation] {
            const bool reached = run(*controls, target, *counter, generation);
            // Told on the main thread, while the writer is still there.
            QMetaObject::invokeMethod(
                qApp,
                [self, done, reached] {
                    if (self && done) done(reached);
                },
                Qt::QueuedConnection);
        });
}
