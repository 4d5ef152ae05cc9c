/*
 * Counts as at most one user of the tuner, however often `active` is set. Readings come through
 * `tuner`, the same object for each panel, so several panels show the same note.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "companions/musicians/Tuner.h"

// The tuner panel's hold on the shared tuner: it listens while `active`.
class TunerPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(Tuner* tuner READ tuner CONSTANT)
public:
    explicit TunerPanelModel(QObject* parent = nullptr);
    ~TunerPanelModel() override;

    bool active() const { return m_active; }
    void setActive(bool active);
    Tuner* tuner() const { return &Tuner::shared(); }

signals:
    void activeChanged();

private:
    bool m_active = false;
};
