#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/Setting.h"

class PlatformTimer;

// The work-time account of one companion application: while it is in front
// and the user is not idle, the time in between is credited in slices of at
// most 30 s to the day and the project current at each tick, and the whole
// log is stored after every credit.
class WorkTimer : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString appName READ appName CONSTANT)
    // The program the time is counted in, as the texts name it.
    Q_PROPERTY(QString program READ program NOTIFY programChanged)
    Q_PROPERTY(QString currentProject READ currentProject NOTIFY currentProjectChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
public:
    // Day key ("2025-03-07") -> project name -> seconds.
    using Log = QMap<QString, QMap<QString, double>>;
    using Resolver = std::function<std::optional<QString>()>;
    struct ProjectTotal {
        QString name;
        double seconds = 0;
        bool operator==(const ProjectTotal&) const = default;
    };

    // Without a resolver the project is read from the title of the
    // application's window. While there is no project, the time goes to the
    // program itself. `formerName` is the name an earlier version exported
    // the CSV under.
    WorkTimer(const Setting<QVariantMap>& log, QString appName, Resolver resolver = {},
              QString formerName = {});

    QString appName() const { return m_appName; }
    QString program() const { return m_program; }
    // The timer's companion follows several programs: the one in front.
    void setProgram(const QString& name);
    const Log& log() const { return m_log; }
    QString currentProject() const { return m_currentProject; }
    bool active() const { return m_active; }

    // Loads the stored log, leaving out the names of dialogs that a window
    // title may show in place of a project.
    void start();
    // The application came to the front or left it; the time so far is
    // credited first, under the previous state.
    void setActive(bool active);
    void setActiveWithPid(bool active, std::optional<qint64> pid);
    void tick();
    // The project to credit now; the program's name while it has no
    // project open (a welcome screen, no document).
    QString resolveProject();

    double todaySeconds() const;
    double weekSeconds() const;
    // This week's totals per project, largest first.
    QList<ProjectTotal> weekProjects() const;

    // "date,project,hours", one line per day and project.
    QString csvText() const;
    // Writes the CSV to the desktop and shows it in the file manager; the
    // reason when it could not be written (nothing is shown then). A CSV
    // exported under the former name is renamed and written over, as it
    // would have been.
    std::optional<QString> exportCSV();
    // Forgets the log and its stored copy.
    void reset();

    static QString dayKey(const QDateTime& instant);
    static std::optional<QDateTime> dateFromDayKey(const QString& key);
    static const QStringList& excludedProjectNames();
    // The project part of a window title ("name.kdenlive [*] — Kdenlive"):
    // without the application's name, the marks and the file extension.
    static std::optional<QString> projectFromTitle(const QString& title);

signals:
    void logChanged();
    void currentProjectChanged();
    void activeChanged();
    void programChanged();

private:
    std::optional<QString> projectFromWindow() const;
    // The first instant of the week that holds `now`.
    static QDateTime weekStart(const QDateTime& now);
    void setCurrentProject(const QString& name);
    void updateTicking();

    const Setting<QVariantMap>& m_setting;
    const QString m_appName;
    const QString m_formerName;
    QString m_program;
    const Resolver m_resolver;
    Log m_log;
    QString m_currentProject;
    bool m_active = false;
    bool m_started = false;
    PlatformTimer* m_timer = nullptr;
    std::optional<qint64> m_pid;
    QDateTime m_last;
    struct Cached {
        QString name;
        QDateTime at;
    };
    std::optional<Cached> m_cachedProject;
};

// "h:mm" of whole minutes: 7559 s gives 2:05.
QString formatHoursMinutes(double seconds);
