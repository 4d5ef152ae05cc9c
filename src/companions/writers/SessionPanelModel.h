#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The writing session tool: the word goal ("writers.goal"), the words
// written since the session started against it, the minutes since the start
// and the start and end of the session, which lives in the writers bridge.
// It has no timer: what it shows is computed when the bridge publishes new
// counts or the goal changes.
class SessionPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int goal READ goal NOTIFY changed)
    // {value, selected} per goal preset.
    Q_PROPERTY(QVariantList goals READ goals NOTIFY changed)
    Q_PROPERTY(int written READ written NOTIFY changed)
    // 0 to 1 of the ring.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool reached READ reached NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // The session has a start count: the button ends it.
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // The application shows no document word count.
    Q_PROPERTY(bool countMissing READ countMissing NOTIFY changed)
public:
    // Reads the document afresh.
    explicit SessionPanelModel(QObject* parent = nullptr);

    int goal() const;
    static QVariantList goals();
    int written() const;
    double progress() const;
    bool reached() const;
    QString statusText() const;
    bool running() const;
    bool countMissing() const;

    Q_INVOKABLE void chooseGoal(qint64 goal);
    Q_INVOKABLE void start();
    Q_INVOKABLE void end();

signals:
    void changed();
};
