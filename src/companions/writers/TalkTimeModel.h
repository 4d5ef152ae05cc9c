#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

// The time left of a talk of "office.talkMinutes" minutes on the shared
// stopwatch, as the ear bar and the speech-timer tool show it.
class TalkTimeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    // "over" below 0, "ending" below a minute, else "running" or "standing".
    Q_PROPERTY(QString tone READ tone NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // Set while the view is shown: the time then moves with the stopwatch.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit TalkTimeModel(QObject* parent = nullptr);
    ~TalkTimeModel() override;

    QString remainingText() const;
    QString tone() const;
    bool running() const;
    qint64 minutes() const;
    bool active() const { return m_active; }
    void setActive(bool active);

    Q_INVOKABLE void toggle();
    Q_INVOKABLE void reset();

signals:
    void changed();
    void activeChanged();

private:
    double remaining() const;

    bool m_active = false;
};
