#pragma once

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "platform/BluetoothDevices.h"
#include "platform/ListeningModeLog.h"

class PlatformTimer;

// Follows the listening mode of noise-cancelling headphones (noise
// cancellation, transparency, adaptive, off) through the system log and shows
// each change for 2.5 s with the headphones' battery. A stream runs only while
// "activity.bluetooth" is on and such headphones are connected; one that dies
// is started again at the next check, five times at most without a banner
// in between.
class ListeningModeMonitor : public QObject {
    Q_OBJECT
public:
    enum class Mode { off, noise, transparency, adaptive };

    static constexpr double kCheckInterval = 10;
    static constexpr int kMaxFailures = 5;

    static ListeningModeMonitor& shared();
    ~ListeningModeMonitor() override;

    void start();
    void stop();
    // The first connected paired device with noise cancellation, or none.
    std::optional<BluetoothDevice> ancSupported() const;

    static QString modeName(Mode mode);
    static QString symbol(Mode mode);
    static QColor tint(Mode mode);
    // The mode a banner's mode text names (lower case), or none.
    static std::optional<Mode> parseMode(const QString& text);

    bool isStreaming() const { return m_process != nullptr; }
    int failures() const { return m_failures; }

private:
    friend class ServiceRegistry;
    ListeningModeMonitor() = default;
    void ensureRunning();
    void launchStream();
    void handleLines(const QByteArray& bytes);
    void handleLine(const QString& line);
    void post(Mode mode);
    void streamEnded(ListeningModeStream* stream, int status);

    PlatformTimer* m_timer = nullptr;
    std::unique_ptr<ListeningModeStream> m_process;
    QByteArray m_buffer;
    int m_failures = 0;
};
