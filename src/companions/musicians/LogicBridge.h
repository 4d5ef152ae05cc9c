#pragma once

#include "companions/editors/CompanionBridge.h"

// The bridge to the music workstations: Ardour (as the arranging
// workstation) or LMMS (as the pattern one) here.
class LogicBridge : public CompanionBridge {
    Q_OBJECT
    Q_PROPERTY(DAW daw READ daw NOTIFY dawChanged)
public:
    // The workstation that the bridge follows.
    enum class DAW { Logic, Fl };
    Q_ENUM(DAW)

    static LogicBridge& shared();

    DAW daw() const { return m_daw; }
    void setDaw(DAW daw);

signals:
    void dawChanged();

private:
    friend class ServiceRegistry;
    LogicBridge();
    void refreshed(bool front, std::optional<qint64> pid) override;
    DAW m_daw = DAW::Logic;
};
