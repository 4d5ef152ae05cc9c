/*
 * Runs a loop made of callbacks: pass() reads the field, then either finishes or moves it, and
 * stepped() waits before the next pass. Success is reported only from a reading that rounds to the
 * target, never from the write itself. The shared Write doubles as the loop's identity: a callback
 * whose write is no longer m_current belongs to a replaced or finished request and stops.
 */
#include "companions/musicians/TempoWriter.h"

#include <cmath>

#include "companions/musicians/WorkstationControls.h"
#include "companions/musicians/WorkstationText.h"
#include "core/Rounding.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

struct TempoWriter::Write {
    std::shared_ptr<WorkstationControls> controls;
    int target = 0;
    std::function<void(bool)> done;
    int passes = 0;
};

TempoWriter::TempoWriter(QObject* parent) : QObject(parent) {}

TempoWriter::~TempoWriter() = default;

void TempoWriter::write(std::shared_ptr<WorkstationControls> controls, int target,
                        std::function<void(bool)> done) {
    if (auto before = m_current) finish(before, false);
    m_current = std::make_shared<Write>(Write{std::move(controls), target, std::move(done)});
    pass(m_current);
}

void TempoWriter::pass(const std::shared_ptr<Write>& write) {
    if (write != m_current) return;
    // The count rises before each reading, so 120 readings are made and the next entry reports
    // failure.
    if (write->passes++ >= kPasses) return finish(write, false);
    write->controls->readTempo(this, [this, write](std::optional<QVariant> value) {
        if (write != m_current) return;
        const auto current = value ? WorkstationText::tempo(*value) : std::nullopt;
        if (!current) return finish(write, false);
        // The reading is rounded first, so a field showing 127.6 already counts as 128.
        const double difference = write->target - Rounding::halfAwayFromZero(*current);
        if (difference == 0) return finish(write, true);
        WorkstationControls& controls = *write->controls;
        if (std::abs(difference) >= kStepFrom && !controls.writesDirectly()) {
            if (difference > 0)
                controls.incrementTempo();
            else
                controls.decrementTempo();
            stepped(write);
        } else {
            controls.writeTempo(write->target, this, [this, write] { stepped(write); });
        }
    });
}

// The field moved: it is read again once it had a moment to show it.
void TempoWriter::stepped(const std::shared_ptr<Write>& write) {
    if (write != m_current) return;
    Platform::get<Clock>().after(kPause, this, [this, write] { pass(write); });
}

void TempoWriter::finish(const std::shared_ptr<Write>& write, bool reached) {
    // m_current is released before the callback, so `done` may start another write. Taking `done`
    // out of the write keeps it from running twice.
    if (write == m_current) m_current.reset();
    if (auto done = std::exchange(write->done, nullptr)) done(reached);
}
