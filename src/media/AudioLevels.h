#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/OutputMonitor.h"

// The meter of the system output in four frequency bands, counted by users:
// the output is read only while some view that shows it holds a user count.
class AudioLevels : public QObject {
    Q_OBJECT
public:
    static constexpr int kBandCount = 4;
    // A band above this level counts as signal.
    static constexpr double kSignalLevel = 0.02;
    // How long the last signal keeps `hasSignal` true, in seconds.
    static constexpr double kSignalHold = 2.0;
    // Levels closer than this to the shown ones are not shown again.
    static constexpr double kMinChange = 0.03;

    // Receives every block of the output before the meter does, on the
    // monitor's thread.
    using SampleSink = std::function<void(const OutputMonitor::Block&)>;

    static AudioLevels& shared();
    ~AudioLevels() override;

    // Always exactly four levels from 0 to 1; all zero while nobody listens.
    const QList<double>& bands() const { return m_bands; }
    // True while some band exceeded the signal level within the hold time,
    // as of the last reading.
    bool hasSignal() const { return m_hasSignal; }
    int users() const { return m_users; }

    // Adds one user; the first one starts reading the output.
    void start();
    // Removes one user, never below none; the last one stops the reading
    // and clears the levels.
    void stop();

    // A new reading of the meter; ignored while nobody listens.
    void apply(const QList<double>& bands);

    // Blocks read after the swap go to the new sink; none clears it. A block
    // that already took the old sink still hands itself to that one.
    void setSampleSink(SampleSink sink);

signals:
    void bandsChanged();
    void hasSignalChanged();
    void usersChanged();

private:
    friend class ServiceRegistry;
    // The sink as the monitor's thread reads it.
    struct SinkSlot {
        std::mutex lock;
        std::shared_ptr<const SampleSink> sink;
    };

    AudioLevels();
    void setHasSignal(bool value);

    QList<double> m_bands;
    bool m_hasSignal = false;
    int m_users = 0;
    std::optional<double> m_lastSignal;  // uptime of the last loud reading
    std::shared_ptr<SinkSlot> m_sinkSlot = std::make_shared<SinkSlot>();
};
