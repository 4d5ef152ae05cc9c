#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "companions/common/CompanionBridge.h"
#include "companions/musicians/WorkstationText.h"

class ArdourOsc;
class TempoWriter;
class WorkTimer;
class WorkstationControls;

// The bridge to the music workstations. Two kinds share the musicians tab:
// the arranging workstation (Logic Pro on its own system, Ardour here) and
// the pattern workstation (FL Studio, also under Wine, and LMMS here). The
// bridge follows which one runs and which is in front, keeps one work timer
// per kind, reads project names from window titles, reads and writes the
// tempo and reads the key where the workstation shows them, and types the
// commands of the kind in use as the workstation's own shortcuts (Ardour's
// transport through its OSC surface when the user turned that link on).
class LogicBridge : public CompanionBridge {
    Q_OBJECT
    Q_PROPERTY(DAW daw READ daw NOTIFY dawChanged)
public:
    // The kind of workstation the tab serves.
    enum class DAW { Logic, Fl };
    Q_ENUM(DAW)
    using Key = WorkstationText::Key;

    static LogicBridge& shared();
    ~LogicBridge() override;

    DAW daw() const { return m_daw; }
    void setDaw(DAW daw);
    // The kind whose work timer runs: the one in front at the last refresh.
    std::optional<DAW> frontDaw() const { return m_frontDaw; }
    static DAW dawOf(const CompanionPeer& peer);

    // The command tables in the workstations' own keys: three pages of eight.
    static const CompanionActionPages& logicTable();
    static const CompanionActionPages& flTable();
    // The pages of the kind in use, with the shortcuts of its workstation.
    CompanionActionPages pages() const;
    QStringList pageTitles() const;
    QList<CompanionAction> resolveActions(const QStringList& ids) const;
    QList<CompanionAction> earLeftActions() const;
    QList<CompanionAction> earRightActions() const;
    QList<CompanionAction> miniActions() const;
    // Runs a command: through Ardour's OSC surface when the link is on and
    // carries it, else as the workstation's shortcut.
    void perform(const CompanionAction& action);
    Q_INVOKABLE void perform(const QString& id);

    WorkTimer& logicTimer() const { return *m_logicTimer; }
    WorkTimer& flTimer() const { return *m_flTimer; }
    WorkTimer& workTimer() const { return m_daw == DAW::Fl ? flTimer() : logicTimer(); }
    // The project of the workstation in front, else the last one read.
    std::optional<QString> logicProjectName();
    std::optional<QString> flProjectName();

    // The fields that show the arranging workstation's tempo and key; none
    // where the workstation shows them to no other program (LMMS). Ardour's
    // are its WebSockets surface while that link is on.
    void setControls(std::shared_ptr<WorkstationControls> controls);
    // Tempo and key can be read: an arranging workstation with such fields
    // runs and is the kind in use.
    bool fieldsAvailable() const;
    // Reads the tempo where the fields are; `done` hears on the main thread
    // once the workstation answered, at once with none when there are no
    // fields.
    void fetchTempo(QObject* context, std::function<void(std::optional<double>)> done);
    // Moves the tempo field to `bpm` (whole, within 5…990) in the background;
    // `done` hears on the main thread whether it got there, at once with
    // false when there are no fields.
    void setTempo(double bpm, std::function<void(bool)> done = {});
    std::optional<Key> readKey() const;

signals:
    void dawChanged();
    void controlsChanged();

protected:
    void refreshed(bool front, std::optional<qint64> pid) override;
    void started() override;
    std::optional<RunningApplication> targetApp() const override;

private:
    friend class ServiceRegistry;
    LogicBridge();
    std::optional<RunningApplication> runningOf(DAW daw) const;
    std::optional<DAW> frontKind() const;
    std::optional<QString> frontProject(DAW daw);
    WorkTimer& timerOf(DAW daw) const { return daw == DAW::Fl ? flTimer() : logicTimer(); }

    DAW m_daw = DAW::Logic;
    std::optional<DAW> m_frontDaw;
    std::optional<QString> m_lastProject;
    std::optional<QString> m_lastFlProject;
    std::unique_ptr<WorkTimer> m_logicTimer;
    std::unique_ptr<WorkTimer> m_flTimer;
    void updateControls();

    std::shared_ptr<WorkstationControls> m_controls;
    // Set by setControls; else the Ardour link follows its setting.
    bool m_controlsGiven = false;
    TempoWriter* m_tempoWriter;
    ArdourOsc* m_osc;
};
