#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>

class WorkTimer;

// The musicians tab's tool bar: loudness, tempo, key, tuner and work time,
// the chosen one stored in "musicians.tool". A stored name of no tool shows
// the loudness panel and highlights no chip.
class MusiciansToolsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {raw, title, symbol, selected} per tool, in the bar's order.
    Q_PROPERTY(QVariantList tools READ tools NOTIFY changed)
    Q_PROPERTY(QString shown READ shown NOTIFY changed)
    // The work timer of the workstation kind in use; a new one when it changes.
    Q_PROPERTY(WorkTimer* workTimer READ workTimer NOTIFY workTimerChanged)
public:
    explicit MusiciansToolsModel(QObject* parent = nullptr);

    QVariantList tools() const;
    QString shown() const;
    WorkTimer* workTimer() const;

    Q_INVOKABLE void choose(const QString& raw);

signals:
    void changed();
    void workTimerChanged();
};
