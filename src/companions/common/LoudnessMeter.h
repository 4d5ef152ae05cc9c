#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "companions/common/LoudnessEngine.h"

class PlatformTimer;

// The live loudness of what the machine plays, shared by every view that
// shows it. It listens to the output only while such a view holds a user
// count, and publishes its values ten times a second.
class LoudnessMeter : public QObject {
    Q_OBJECT
    Q_PROPERTY(double momentary READ momentary NOTIFY valuesChanged)
    Q_PROPERTY(double shortTerm READ shortTerm NOTIFY valuesChanged)
    // A number, or undefined while no gating block passed the gates.
    Q_PROPERTY(QVariant integrated READ integratedValue NOTIFY valuesChanged)
    Q_PROPERTY(double peak READ peak NOTIFY valuesChanged)
    Q_PROPERTY(double truePeak READ truePeak NOTIFY valuesChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
public:
    using Engine = LoudnessEngine;
    // The integrated loudness and the true peak of a whole file.
    struct FileLoudness {
        std::optional<double> integrated;
        double truePeak = Engine::kFloor;
    };

    // A new measurement follows sound after silence longer than this, in s.
    static constexpr double kSilenceReset = 5;
    static constexpr double kTickInterval = 0.1;
    // At or below this a loudness counts as nothing measured.
    static constexpr double kSilence = -69.9;

    static LoudnessMeter& shared();
    ~LoudnessMeter() override;

    double momentary() const { return m_values.momentary; }
    double shortTerm() const { return m_values.shortTerm; }
    std::optional<double> integrated() const { return m_values.integrated; }
    double peak() const { return m_values.peak; }
    double truePeak() const { return m_values.truePeak; }
    bool listening() const { return m_listening; }
    Engine& engine() { return *m_engine; }

    // One user more; the first one starts listening.
    Q_INVOKABLE void start();
    // One user less, never below none; the last one stops listening. The
    // measurement carries on at the next start.
    Q_INVOKABLE void stop();
    // Starts a new measurement; the next tick shows its empty values.
    Q_INVOKABLE void restart() { m_engine->reset(); }
    void tick();

    // Measures an audio file from start to end on the calling thread; none
    // when it cannot be read as audio.
    static std::optional<FileLoudness> analyzeFile(const QString& path);

signals:
    void valuesChanged();
    void listeningChanged();

private:
    friend class ServiceRegistry;
    LoudnessMeter();
    QVariant integratedValue() const;

    std::shared_ptr<Engine> m_engine = std::make_shared<Engine>();
    Engine::Values m_values;
    std::optional<double> m_silentSince;  // uptime
    bool m_listening = false;
    int m_users = 0;
    PlatformTimer* m_timer = nullptr;
};
