/*
 * Turns the panel's active flag into paired acquire and release calls on the shared tuner, with
 * the destructor giving back a hold still open.
 */
#include "companions/musicians/TunerPanelModel.h"

TunerPanelModel::TunerPanelModel(QObject* parent) : QObject(parent) {}

TunerPanelModel::~TunerPanelModel() {
    setActive(false);
}

void TunerPanelModel::setActive(bool active) {
    // Setting the same value again must not reach the tuner, whose count would lose its balance.
    if (m_active == active) return;
    m_active = active;
    if (active)
        Tuner::shared().acquire();
    else
        Tuner::shared().release();
    emit activeChanged();
}
