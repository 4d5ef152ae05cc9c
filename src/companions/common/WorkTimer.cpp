/*
 * Turns the time an application spends in front into seconds per day and project. While it is
 * active a repeating timer calls tick(), which measures from m_last, asks resolveProject() where
 * the time belongs, adds it to m_log and stores the log. start() has to come before the first
 * activation, because each credit stores m_log whole and would replace a log not yet loaded. The
 * totals and the CSV are worked out from m_log at each call.
 */
#include "companions/common/WorkTimer.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/InputActivity.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

namespace {

// All four are in seconds. Ticks 10 s apart stay under the 30 s cap, so steady ticking is credited
// in full and only a late tick is cut.
constexpr double kTickInterval = 10;
constexpr double kMaxCredit = 30;
constexpr double kIdleAfter = 300;
constexpr double kProjectFreshFor = 60;

// Negative when `to` is the earlier one; tick() relies on that to notice a clock set back.
double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return from.msecsTo(to) / 1000.0;
}

// A stored log of the right shape, else none.
std::optional<WorkTimer::Log> parseLog(const QVariant& stored) {
    // A value that was never stored has no map type either, so start() then begins with an empty
    // log.
    if (stored.typeId() != QMetaType::QVariantMap) return std::nullopt;
    WorkTimer::Log log;
    const QVariantMap days = stored.toMap();
    for (auto day = days.begin(); day != days.end(); ++day) {
        if (day->typeId() != QMetaType::QVariantMap) return std::nullopt;
        QMap<QString, double>& projects = log[day.key()];
        // Held in a variable so that begin() and end() belong to the same map.
        const QVariantMap stored = day->toMap();
        for (auto project = stored.begin(); project != stored.end(); ++project) {
            bool ok = false;
            const double seconds = project->toDouble(&ok);
            if (!ok || project->typeId() == QMetaType::QString) return std::nullopt;
            projects.insert(project.key(), seconds);
        }
    }
    return log;
}

// Builds the nested maps that parseLog() reads back; the two must change together.
QVariantMap toVariant(const WorkTimer::Log& log) {
    QVariantMap days;
    for (auto day = log.begin(); day != log.end(); ++day) {
        QVariantMap projects;
        for (auto project = day->begin(); project != day->end(); ++project)
            projects.insert(project.key(), project.value());
        days.insert(day.key(), projects);
    }
    return days;
}

// A name that a spreadsheet would run as a formula is kept as text.
QString csvField(QString name) {
    // "=SUM" becomes "'=SUM".
    if (!name.isEmpty() && QString("=+-@").contains(name.front())) name.prepend('\'');
    // The field is quoted whatever it holds, so a comma in a name does not split it; a"b is
    // written as "a""b".
    return '"' + name.replace('"', "\"\"") + '"';
}

}  // namespace

// The setting is held by reference and must outlive the timer. m_program copies the member
// m_appName, which is declared before it, since the parameter has been moved from by then.
WorkTimer::WorkTimer(const Setting<QVariantMap>& log, QString appName, Resolver resolver,
                     QString formerName)
    : m_setting(log),
      m_appName(std::move(appName)),
      m_formerName(std::move(formerName)),
      m_program(m_appName),
      m_resolver(std::move(resolver)),
      m_last(Platform::get<Clock>().now()) {}

const QStringList& WorkTimer::excludedProjectNames() {
    static const QStringList names = {"Save", "Open Library", "Zapisz", "Export File", "Share"};
    return names;
}

void WorkTimer::start() {
    m_log = parseLog(m_setting.raw()).value_or(Log());
    // Names are matched whole and by case. Only the loaded copy is cleaned here; the stored one
    // follows at the next credit.
    for (auto& projects : m_log)
        for (const QString& name : excludedProjectNames()) projects.remove(name);
    emit logChanged();
    m_started = true;
    // An activation that came before start() had no timer yet, so it gets one here.
    updateTicking();
}

void WorkTimer::updateTicking() {
    // An inactive tick would only move `m_last`, which the next activation
    // moves anyway: the timer runs only while the application is in front.
    const bool wanted = m_started && m_active;
    if (wanted && !m_timer) {
        m_timer = Platform::get<Clock>().every(kTickInterval, 0.0, this, [this] { tick(); });
    } else if (!wanted && m_timer) {
        m_timer->stop();
        // Deleted later, because a slot of a signal that tick() emits may lead here while the
        // timer's own callback is still running.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

// Each way out moves m_last to now, so a stretch that was passed over is not credited by a later
// tick.
void WorkTimer::tick() {
    const QDateTime now = Platform::get<Clock>().now();
    if (!m_active) {
        m_last = now;
        return;
    }
    // An unknown idle time counts as 0, that is, as a user at work. The first 300 s without input
    // are still credited, since the ticks up to then pass this test.
    if (Platform::get<InputActivity>().secondsSinceInput().value_or(0) >= kIdleAfter) {
        m_last = now;
        return;
    }
    const double elapsed = secondsBetween(m_last, now);
    if (elapsed <= 0) {
        m_last = now;  // the clock went back
        return;
    }
    // 10 s elapsed gives 10 s of credit; 45 s gives 30 s, and the other 15 s are dropped as m_last
    // moves on.
    const double credit = std::min(elapsed, kMaxCredit);
    const QString project = resolveProject();
    setCurrentProject(project);
    // A slice across midnight goes whole to the new day. A day or project not yet in the log
    // starts from 0.
    m_log[dayKey(now)][project] += credit;
    m_setting.set(toVariant(m_log));
    emit logChanged();
    // Uses the instant read at the top, so the time spent resolving and storing counts in the next
    // slice.
    m_last = now;
}

void WorkTimer::setActive(bool active) {
    setActiveWithPid(active, m_pid);
}

void WorkTimer::setActiveWithPid(bool active, std::optional<qint64> pid) {
    // Must come before m_active and m_pid change. If another window is already in front, the pid
    // test in projectFromWindow() fails and the credit goes to the last project found.
    tick();
    if (m_active != active) {
        m_active = active;
        emit activeChanged();
    }
    m_pid = pid;
    m_last = Platform::get<Clock>().now();
    // Shows the project at once instead of at the first tick; m_pid has to be set by now, as the
    // window is matched against it.
    if (active) setCurrentProject(resolveProject());
    updateTicking();
}

QString WorkTimer::resolveProject() {
    const QDateTime now = Platform::get<Clock>().now();
    // With ticks 10 s apart the window title is read about once in six ticks, so a newly opened
    // project may show up to a minute late.
    if (m_cachedProject && secondsBetween(m_cachedProject->at, now) < kProjectFreshFor)
        return m_cachedProject->name;
    // The cache is filled only further down, so a resolver is asked at every call.
    if (m_resolver) return m_resolver().value_or(m_program);
    // A title that names no project keeps the last one found, however old.
    const QString name =
        projectFromWindow().value_or(m_cachedProject ? m_cachedProject->name : m_program);
    // A fallback name is stamped too, which puts off the next look at the title by another 60 s.
    m_cachedProject = Cached{name, now};
    return name;
}

std::optional<QString> WorkTimer::projectFromWindow() const {
    if (!m_pid) return std::nullopt;
    // The title belongs to whichever window is in front, so its process must be the one being
    // timed.
    const auto front = Platform::get<Workspace>().frontApp();
    // A dialog's title ("Pytanie — Kdenlive") names no project.
    if (!front || front->app.pid != *m_pid || front->dialog) return std::nullopt;
    return projectFromTitle(front->title);
}

std::optional<QString> WorkTimer::projectFromTitle(const QString& title) {
    // Matches the last dash with spaces around it, provided no other dash follows: "a - b —
    // Kdenlive" keeps "a - b".
    static const QRegularExpression appSuffix(R"(\s+[—–-]\s+[^—–-]*$)");
    static const QRegularExpression marks(R"(\s*\[[^\]]*\]\s*$|^\s*\*|\s*\*\s*$)");
    static const QRegularExpression extension(R"(\.[A-Za-z0-9]{1,10}$)");
    // A title without the application's name after the document's is no
    // document window: a splash screen or a dialog ("Welcome to Kdenlive").
    const auto suffix = appSuffix.match(title);
    if (!suffix.hasMatch()) return std::nullopt;
    QString name = title.left(suffix.capturedStart());
    // Of "film.mov / Scene" only "film.mov" is kept.
    name = name.section(" / ", 0, 0);
    name.remove(marks);
    name = name.trimmed();
    // The pattern is tied to the end of the text, so the marks and spaces have to go first:
    // "name.kdenlive [*]" becomes "name.kdenlive", then "name". Just one extension goes, so
    // "a.tar.gz" leaves "a.tar".
    name.remove(extension);
    name = name.trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void WorkTimer::setCurrentProject(const QString& name) {
    if (m_currentProject == name) return;
    m_currentProject = name;
    emit currentProjectChanged();
}

QString WorkTimer::dayKey(const QDateTime& instant) {
    // Days turn at local midnight. The zero padding makes the text order of the map's keys the
    // order of the dates, which csvText() relies on for its lines.
    const QDate date = instant.toLocalTime().date();
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

std::optional<QDateTime> WorkTimer::dateFromDayKey(const QString& key) {
    QList<int> numbers;
    for (const QString& piece : key.split('-', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = piece.toInt(&ok);
        // Pieces that are not numbers are passed over; exactly three numbers must remain.
        if (ok) numbers.append(number);
    }
    if (numbers.size() != 3) return std::nullopt;
    const QDate date(numbers[0], numbers[1], numbers[2]);
    // Refuses dates that do not exist, such as "2025-02-30".
    if (!date.isValid()) return std::nullopt;
    return date.startOfDay();
}

QDateTime WorkTimer::weekStart(const QDateTime& now) {
    const QDate today = now.toLocalTime().date();
    // Days run from Monday 1 to Sunday 7. On a Wednesday, a week starting on Sunday gives (3 - 7 +
    // 7) % 7 = 3 days back, one starting on Monday gives 2. Adding 7 keeps the remainder from
    // going negative.
    const int back = (today.dayOfWeek() - QLocale().firstDayOfWeek() + 7) % 7;
    return today.addDays(-back).startOfDay();
}

double WorkTimer::todaySeconds() const {
    double total = 0;
    for (double seconds : m_log.value(dayKey(Platform::get<Clock>().now()))) total += seconds;
    return total;
}

double WorkTimer::weekSeconds() const {
    double total = 0;
    for (const ProjectTotal& project : weekProjects()) total += project.seconds;
    return total;
}

QList<WorkTimer::ProjectTotal> WorkTimer::weekProjects() const {
    const QDateTime cutOff = weekStart(Platform::get<Clock>().now());
    QMap<QString, double> totals;
    for (auto day = m_log.begin(); day != m_log.end(); ++day) {
        const auto date = dateFromDayKey(day.key());
        // A key that is no date is left out of the week, though csvText() still writes it.
        if (!date || *date < cutOff) continue;
        for (auto project = day->begin(); project != day->end(); ++project)
            totals[project.key()] += project.value();
    }
    QList<ProjectTotal> list;
    for (auto it = totals.begin(); it != totals.end(); ++it) list.append({it.key(), it.value()});
    // Projects with equal totals keep the name order they have from the map.
    std::stable_sort(list.begin(), list.end(), [](const ProjectTotal& a, const ProjectTotal& b) {
        return a.seconds > b.seconds;
    });
    return list;
}

QString WorkTimer::csvText() const {
    QStringList lines = {"date,project,hours"};
    for (auto day = m_log.begin(); day != m_log.end(); ++day)
        for (auto project = day->begin(); project != day->end(); ++project)
            lines.append(day.key() + ',' + csvField(project.key()) + ',' +
                         QString::number(project.value() / 3600, 'f', 2));
    return lines.join('\n');
}

void WorkTimer::setProgram(const QString& name) {
    // An empty name keeps the program set before.
    if (name.isEmpty() || name == m_program) return;
    m_program = name;
    emit programChanged();
}

std::optional<QString> WorkTimer::exportCSV() {
    const auto pathFor = [](const QString& name) {
        return Platform::get<Paths>().desktopDir() + "/Brimlet czas pracy – " + name + ".csv";
    };
    const QString path = pathFor(m_appName);
    // Once a file exists under the present name, the former one is left alone. A failed rename
    // ends the export before anything is written.
    if (!m_formerName.isEmpty() && !QFileInfo::exists(path)) {
        const QString former = pathFor(m_formerName);
        if (QFileInfo::exists(former) && !QFile::rename(former, path))
            return QString("nie można zmienić nazwy pliku %1").arg(former);
    }
    if (auto error = writeFileAtomically(path, csvText().toUtf8())) return error;
    Platform::get<Workspace>().revealFile(path);
    return std::nullopt;
}

// m_last and the current project stay, so if the application is active the next credit begins a
// new log.
void WorkTimer::reset() {
    m_log.clear();
    m_setting.remove();
    emit logChanged();
}

// Hours do not wrap at a day: 90000 s gives 25:00.
QString formatHoursMinutes(double seconds) {
    const qint64 minutes = static_cast<qint64>(seconds / 60);
    return QString::asprintf("%lld:%02lld", minutes / 60, minutes % 60);
}
