#pragma once

#include <QtQml/qqmlregistration.h>

#include "companions/common/CompanionToolsModel.h"
#include "companions/common/WorkTimer.h"

// The musicians tab's tool bar: loudness, tempo, key, tuner and work time,
// the chosen one stored in "musicians.tool"; loudness first.
class MusiciansToolsModel : public CompanionToolsModel {
    Q_OBJECT
    QML_ELEMENT
    // The work timer of the workstation kind in use; a new one when it changes.
    Q_PROPERTY(WorkTimer* workTimer READ workTimer NOTIFY workTimerChanged)
public:
    explicit MusiciansToolsModel(QObject* parent = nullptr);

    WorkTimer* workTimer() const;

signals:
    void workTimerChanged();

protected:
    QString titleOf(const char* title) const override { return tr(title); }
};
