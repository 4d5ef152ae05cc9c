#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>

#include "widgets/PomodoroService.h"

// What the focus widget shows of the shared focus timer, and its buttons.
class FocusWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool working READ working NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QColor workColor READ workColor NOTIFY changed)
    Q_PROPERTY(QColor restColor READ restColor NOTIFY changed)
    Q_PROPERTY(QColor phaseColor READ phaseColor NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(QString startSymbol READ startSymbol NOTIFY changed)
    Q_PROPERTY(QString startTitle READ startTitle NOTIFY changed)
    Q_PROPERTY(QString minutesText READ minutesText NOTIFY changed)
public:
    explicit FocusWidgetModel(QObject* parent = nullptr);

    bool working() const;
    bool running() const;
    // A phase's colour: the theme accent while a theme applies, else the
    // skin's accent for work and its second colour for rest.
    static QColor colorFor(PomodoroService::Phase phase);
    QColor workColor() const { return colorFor(PomodoroService::Phase::Work); }
    QColor restColor() const { return colorFor(PomodoroService::Phase::Rest); }
    QColor phaseColor() const;
    // The part of the phase still ahead, from 1 at its start to 0.
    double progress() const;
    QString remainingText() const;
    QString startSymbol() const;
    QString startTitle() const;
    QString minutesText() const;

    // The phase buttons and the reset button: stop and refill that phase,
    // also when it is current.
    Q_INVOKABLE void selectWork();
    Q_INVOKABLE void selectRest();
    Q_INVOKABLE void startOrPause();
    Q_INVOKABLE void shorter();
    Q_INVOKABLE void longer();

signals:
    void changed();

private:
    static PomodoroService& service() { return PomodoroService::shared(); }
};
