#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include "companions/common/WorkTimer.h"

// The work-time panel of a companion tab: today's and this week's totals,
// whether time is counting, the week's three largest projects, and the CSV
// export and the reset, which asks for a second press within 3 s.
class WorkTimePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The timer shown; the video editor's until another is set.
    Q_PROPERTY(WorkTimer* timer READ timer WRITE setTimer NOTIFY timerChanged)
    Q_PROPERTY(QString today READ today NOTIFY changed)
    Q_PROPERTY(QString week READ week NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool confirmReset READ confirmReset NOTIFY confirmResetChanged)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY confirmResetChanged)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged)
public:
    // Shows the video editor's timer until another is set.
    explicit WorkTimePanelModel(QObject* parent = nullptr);
    WorkTimer* timer() const { return m_timer; }
    void setTimer(WorkTimer* timer);

    QString today() const;
    QString week() const;
    bool active() const;
    // The status line: what is counting, or "Pauza".
    QString status() const;
    // Up to three {name, total} maps, largest first.
    QVariantList projects() const;
    // Only while the week has no time at all.
    QString hint() const;
    bool confirmReset() const { return m_confirmReset; }
    QString resetTitle() const { return m_confirmReset ? "Na pewno?" : "Wyzeruj"; }
    QString exportError() const { return m_exportError; }

    Q_INVOKABLE void exportCsv();
    Q_INVOKABLE void pressReset();

signals:
    void timerChanged();
    void changed();
    void confirmResetChanged();
    void exportErrorChanged();

private:
    void setConfirmReset(bool confirm);

    QPointer<WorkTimer> m_timer;
    bool m_confirmReset = false;
    QString m_exportError;
};
