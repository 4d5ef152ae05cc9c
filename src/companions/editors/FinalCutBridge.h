#pragma once

#include <QStringList>
#include <memory>

#include "companions/common/CompanionBridge.h"

class WorkTimer;

// The bridge to the video editor: the macOS editor its command table was
// written for, and Kdenlive here.
class FinalCutBridge : public CompanionBridge {
    Q_OBJECT
public:
    // The command record that every companion's tables use.
    using Action = CompanionAction;

    static FinalCutBridge& shared();
    ~FinalCutBridge() override;

    // The command table in the editor's own keys: three pages of eight.
    static const CompanionActionPages& table();
    static const QStringList& pageTitles();
    // The table with the shortcuts of the editor in use.
    CompanionActionPages actions() const;
    WorkTimer& workTimer() const { return *m_workTimer; }

protected:
    void refreshed(bool front, std::optional<qint64> pid) override;
    void started() override;

private:
    friend class ServiceRegistry;
    FinalCutBridge();
    std::unique_ptr<WorkTimer> m_workTimer;
};

// The work timer of the video editor.
WorkTimer& finalCutWorkTimer();
