#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// The microphone tuner, shared by every tuner panel on screen: listens only
// while a panel uses it, finds the pitch of each block of 4096 frames of the
// first channel, and publishes the nearest note against A4 = 440 Hz, its
// octave, the smoothed deviation in cents and the input level.
class Tuner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tuner is shared: reach it through a TunerPanelModel.")
    // Empty while no note is heard.
    Q_PROPERTY(QString note READ note NOTIFY readingChanged)
    Q_PROPERTY(int octave READ octave NOTIFY readingChanged)
    Q_PROPERTY(double cents READ cents NOTIFY readingChanged)
    Q_PROPERTY(double frequency READ frequency NOTIFY readingChanged)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(bool denied READ denied NOTIFY deniedChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString noteText READ noteText NOTIFY readingChanged)
    Q_PROPERTY(QString frequencyText READ frequencyText NOTIFY readingChanged)
    Q_PROPERTY(QColor deviationColor READ deviationColor NOTIFY readingChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
public:
    static constexpr int kBlockFrames = 4096;
    // A new reading this far from the shown one is taken at once, in cents.
    static constexpr double kJump = 30;

    // The nearest equal-tempered note of a frequency.
    struct Note {
        QString name;
        int octave = 4;
        double cents = 0;  // raw deviation, negative when flat
    };

    static Tuner& shared();
    ~Tuner() override;

    QString note() const { return m_note; }
    int octave() const { return m_octave; }
    double cents() const { return m_cents; }
    double frequency() const { return m_frequency; }
    double level() const { return m_level; }
    bool denied() const { return m_denied; }
    bool running() const { return m_running; }
    QString noteText() const;
    QString frequencyText() const;
    QColor deviationColor() const;
    QString statusText() const;

    // A panel came on screen; the first one starts listening.
    Q_INVOKABLE void acquire();
    // A panel left the screen; the last one stops listening.
    Q_INVOKABLE void release();

    // Main thread: one block's root mean square and pitch.
    void publish(double rms, std::optional<double> frequency);

    static Note noteFor(double frequency);
    // The shown deviation after a new raw one.
    static double smoothedCents(double current, double raw);
    // 0 at -60 dBFS and below, 1 at full scale.
    static double levelFor(double rms);
    static const QStringList& names();

signals:
    void readingChanged();
    void levelChanged();
    void deniedChanged();
    void runningChanged();
    void statusChanged();

private:
    friend class ServiceRegistry;
    struct Collector;
    Tuner();
    void accessAnswered(bool granted);
    void startEngine();
    void setDenied(bool denied);
    void applyPitch(std::optional<double> frequency);

    QString m_note;
    int m_octave = 4;
    double m_cents = 0;
    double m_frequency = 0;
    double m_level = 0;
    bool m_denied = false;
    bool m_running = false;
    int m_users = 0;
    std::shared_ptr<Collector> m_collector;
};
