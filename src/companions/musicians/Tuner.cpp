/*
 * Carries sound from the microphone's thread to readings on the main thread. Collector fills a
 * block, has PitchDetector measure it there and queues the numbers for publish(), which updates
 * the level and then the note. The microphone runs by a count of users: acquire() asks for access
 * if needed and starts it, release() stops it with the last user. The tuner's state belongs to the
 * main thread, which is why the results and the access answer both travel through the event queue.
 */
#include "companions/musicians/Tuner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <cmath>
#include <vector>

#include "companions/musicians/PitchDetector.h"
#include "core/PolishNoun.h"
#include "core/Rounding.h"
#include "core/SystemColors.h"
#include "platform/Microphone.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

// Gathers the first channel into blocks of 4096 frames on the microphone's
// thread and hands each block's findings to the tuner on the main thread.
struct Tuner::Collector {
    QPointer<Tuner> tuner;
    std::vector<float> block;

    void take(const Microphone::Block& input) {
        if (input.channels < 1) return;
        for (long i = 0; i < input.frames; ++i) {
            // Samples are interleaved, so stepping by the channel count picks the first channel. A
            // block may span several inputs, and the input that fills it supplies the rate.
            block.push_back(input.samples[i * input.channels]);
            if (int(block.size()) == kBlockFrames) finish(input.rate);
        }
    }

    void finish(double rate) {
        const double rms = PitchDetector::rootMeanSquare(block.data(), int(block.size()));
        const auto frequency = PitchDetector::detect(block.data(), int(block.size()), rate);
        block.clear();
        QMetaObject::invokeMethod(
            qApp,
            [tuner = tuner, rms, frequency] {
                if (tuner) tuner->publish(rms, frequency);
            },
            Qt::QueuedConnection);
    }
};

Tuner& Tuner::shared() {
    return ServiceRegistry::get<Tuner>();
}

Tuner::Tuner() = default;

Tuner::~Tuner() {
    // Stops the microphone without emitting signals, as nobody should read a tuner that is being
    // destroyed.
    if (m_running) Platform::get<Microphone>().stop();
}

const QStringList& Tuner::names() {
    static const QStringList names = {"C",  "C♯", "D",  "D♯", "E",  "F",
                                      "F♯", "G",  "G♯", "A",  "A♯", "B"};
    return names;
}

// 450 Hz gives 69.39: the nearest number is 69, 69 % 12 = 9 is A, 69 / 12 - 1 = 4 is the octave,
// and the rest is about +39 cents. The second modulo keeps the index within 0 to 11 for numbers
// below zero.
Tuner::Note Tuner::noteFor(double frequency) {
    const double midi = 12 * std::log2(frequency / 440) + 69;
    const int nearest = int(Rounding::halfAwayFromZero(midi));
    const int pitchClass = ((nearest % 12) + 12) % 12;
    return {names().at(pitchClass), nearest / 12 - 1, (midi - nearest) * 100};
}

// From 10 a raw 20 shows 0.6 * 10 + 0.4 * 20 = 14, which calms jitter; a raw 50 is 40 away and
// replaces the value.
double Tuner::smoothedCents(double current, double raw) {
    if (std::abs(raw - current) > kJump) return raw;
    return 0.6 * current + 0.4 * raw;
}

double Tuner::levelFor(double rms) {
    // The floor keeps the logarithm finite for a block of zeros. An rms of 0.1 is -20 dB and gives
    // 40 / 60, about 0.67.
    const double level = (20 * std::log10(std::max(rms, 0.000001)) + 60) / 60;
    return std::clamp(level, 0.0, 1.0);
}

void Tuner::acquire() {
    // Only the step from no user to one goes on, so a refusal is looked at again only after all
    // users have left and one returns.
    if (m_users++ > 0) return;
    Microphone& microphone = Platform::get<Microphone>();
    switch (microphone.access()) {
        case Microphone::Access::Undetermined: {
            QPointer<Tuner> self = this;
            microphone.requestAccess([self](bool granted) {
                QMetaObject::invokeMethod(
                    qApp,
                    [self, granted] {
                        if (self) self->accessAnswered(granted);
                    },
                    Qt::QueuedConnection);
            });
            break;
        }
        case Microphone::Access::Granted:
            startEngine();
            break;
        case Microphone::Access::Denied:
            setDenied(true);
            break;
    }
}

void Tuner::accessAnswered(bool granted) {
    if (!granted) {
        setDenied(true);
        return;
    }
    // The last panel may have left while the question was open; then the microphone stays off.
    if (m_users > 0) startEngine();
}

void Tuner::startEngine() {
    setDenied(false);
    // An answer that comes while the microphone already runs starts nothing.
    if (m_running) return;
    auto collector = std::make_shared<Collector>();
    collector->tuner = this;
    // Reserving a full block up front spares the microphone's thread from growing the vector, and
    // clear() keeps the capacity.
    collector->block.reserve(kBlockFrames);
    if (!Platform::get<Microphone>().start(
            [collector](const Microphone::Block& block) { collector->take(block); }))
        return;
    // Kept only after a successful start, so release() never stops a microphone that did not run.
    m_collector = collector;
    m_running = true;
    emit runningChanged();
}

void Tuner::release() {
    // A release without a user falls through and leaves the count at zero, never below.
    if (m_users >= 2) {
        --m_users;
        return;
    }
    m_users = 0;
    if (!m_running) return;
    Platform::get<Microphone>().stop();
    m_collector->tuner = nullptr;
    m_collector.reset();
    m_running = false;
    emit runningChanged();
    if (!m_note.isEmpty()) {
        m_note.clear();
        emit readingChanged();
        emit statusChanged();
    }
}

void Tuner::setDenied(bool denied) {
    if (m_denied == denied) return;
    m_denied = denied;
    emit deniedChanged();
    emit statusChanged();
}

void Tuner::publish(double rms, std::optional<double> frequency) {
    // A block still on its way when the microphone stopped.
    if (!m_running) return;
    const double level = levelFor(rms);
    if (level != m_level) {
        m_level = level;
        emit levelChanged();
    }
    applyPitch(frequency);
}

void Tuner::applyPitch(std::optional<double> frequency) {
    if (!frequency) {
        if (m_note.isEmpty()) return;
        // The empty note alone stands for silence. Frequency, octave and cents keep their last
        // values, and the text and colour getters check the note before using them.
        m_note.clear();
    } else {
        const Note note = noteFor(*frequency);
        m_frequency = *frequency;
        m_note = note.name;
        m_octave = note.octave;
        m_cents = smoothedCents(m_cents, note.cents);
    }
    emit readingChanged();
    emit statusChanged();
}

QString Tuner::noteText() const {
    return m_note.isEmpty() ? QStringLiteral("–") : m_note;
}

QString Tuner::frequencyText() const {
    return m_note.isEmpty() ? QStringLiteral(" ") : QString::asprintf("%.1f Hz", m_frequency);
}

QColor Tuner::deviationColor() const {
    if (m_note.isEmpty()) return QColor::fromRgbF(1, 1, 1, 0.4f);
    const double off = std::abs(m_cents);
    if (off <= 5) return SystemColors::green();
    if (off <= 15) return SystemColors::orange();
    return SystemColors::red();
}

QString Tuner::statusText() const {
    if (m_denied)
        return QObject::tr("Pozwól Brimlet używać mikrofonu w ustawieniach prywatności pulpitu.");
    if (m_note.isEmpty()) return QObject::tr("Zagraj jedną nutę – stroik słucha mikrofonu");
    const double off = std::abs(m_cents);
    // The same bound as in deviationColor(), so the green colour and this text appear together.
    if (off <= 5) return QObject::tr("Nastrojone");
    // Halves round up.
    const int shown = int(std::floor(off + 0.5));
    return m_cents < 0 ? QObject::tr("Za nisko o %1").arg(polish::cents.counted(shown))
                       : QObject::tr("Za wysoko o %1").arg(polish::cents.counted(shown));
}
