#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fakes/FakeCalendarStore.h"
#include "platform/linux/CalendarStoreChoice.h"
#include "platform/linux/IcalEvents.h"
#include "platform/linux/IcsCalendarStore.h"
#include "platform/linux/SwitchingCalendarStore.h"
#include "platform/linux/calendarserver/EdsCalendarStore.h"
#include "support/CalendarServerBus.h"
#include "support/ChildProcesses.h"
#include "support/FixtureTree.h"
#include "support/HostilePeer.h"
#include "support/PrivateBus.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"

namespace {

constexpr int kAnswerTimeoutMs = 30000;
constexpr char kCalendarFactory[] = "org.gnome.evolution.dataserver.Calendar8";
// The calendar every new home of the server has.
constexpr char kLocalCalendar[] = "system-calendar";

// Written by another program before the server started: every Wednesday of
// December 2026 at 09:30 Warsaw time, a meeting in a zone of the server's
// own (not one of the zone database), and a late film in a zone the file
// names without describing it.
constexpr char kStandUp[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:standup\r\nSUMMARY:Stand-up\r\nDTSTAMP:20261201T000000Z\r\n"
    "DTSTART;TZID=Europe/Warsaw:20261202T093000\r\n"
    "DTEND;TZID=Europe/Warsaw:20261202T094500\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=WE;UNTIL=20261231T000000Z\r\nEND:VEVENT\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Strefa klienta\r\nBEGIN:STANDARD\r\n"
    "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0500\r\nTZOFFSETTO:+0500\r\n"
    "END:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:far\r\nSUMMARY:Daleko\r\nDTSTAMP:20261201T000000Z\r\n"
    "DTSTART;TZID=Strefa klienta:20261211T150000\r\n"
    "DTEND;TZID=Strefa klienta:20261211T160000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:late\r\nSUMMARY:Seans\r\nDTSTAMP:20261201T000000Z\r\n"
    "DTSTART;TZID=Europe/Warsaw:20261205T233000\r\n"
    "DTEND;TZID=Europe/Warsaw:20261205T235900\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The calendar server's registry and calendar factory on the test's bus,
// with a home folder of their own; so is every other part of the server
// that the bus starts on demand (the address books of the birthdays
// calendar). One for the whole test program.
class CalendarServer {
public:
    static CalendarServer& shared() {
        static CalendarServer* server = new CalendarServer;
        return *server;
    }

    // Why the server cannot run here, or nothing.
    QString problem() const { return m_problem; }

    void stop() {
        end();
        home.remove();
    }

    // Its two programs end, and their names are free. A program the test's
    // bus started for a name before ours took it (a store that asked first)
    // ends too: what owns a name on the test's own bus was started for it.
    void end() {
        for (QProcess* process : {&factory, &registry}) ChildProcesses::end(*process);
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        for (const char* name : {kCalendarFactory, kCalendarSourcesService}) {
            const pid_t owner = pid_t(bus->servicePid(name).value());
            const QString program = PrivateBus::installedCommand(name);
            if (owner > 0 && owner != getpid() && !program.isEmpty() &&
                QFileInfo(QString("/proc/%1/exe").arg(owner)).symLinkTarget() ==
                    QFileInfo(program).canonicalFilePath())
                ChildProcesses::end(owner);
        }
        for (const char* name : {kCalendarFactory, kCalendarSourcesService})
            EXPECT_TRUE(QTest::qWaitFor([&] { return !bus->isServiceRegistered(name).value(); },
                                        kAnswerTimeoutMs))
                << name;
    }

    // What the server's programs get added to the test's environment.
    const QMap<QString, QString>& environment() const { return m_added; }

    // Its registry starts again alone, as at a login: the bus starts the
    // factory once a store asks for it.
    bool startRegistry() { return start(registry, m_env, kCalendarSourcesService); }

    // They start again, as the desktop would start them.
    bool startAgain() {
        return start(registry, m_env, kCalendarSourcesService) &&
               start(factory, m_env, kCalendarFactory);
    }

private:
    CalendarServer() {
        writeAttributes(home.filePath("data/evolution/calendar/system"),
                        {{"calendar.ics", kStandUp}});
        m_added = {{"HOME", home.path()},
                   {"XDG_CONFIG_HOME", home.filePath("config")},
                   {"XDG_DATA_HOME", home.filePath("data")},
                   {"XDG_CACHE_HOME", home.filePath("cache")},
                   {"GSETTINGS_BACKEND", "memory"},
                   {"TZ", "Europe/Warsaw"}};
        m_env = QProcessEnvironment::systemEnvironment();
        for (auto it = m_added.begin(); it != m_added.end(); ++it)
            m_env.insert(it.key(), it.value());
        if (start(registry, m_env, kCalendarSourcesService))
            start(factory, m_env, kCalendarFactory);
    }

    bool start(QProcess& process, const QProcessEnvironment& env, const QString& service) {
        const QString program = PrivateBus::installedCommand(service);
        if (program.isEmpty() || !QFile::exists(program)) {
            m_problem = "the calendar server's " + service + " is not installed";
            return false;
        }
        QDBusServiceWatcher watcher(service, QDBusConnection::sessionBus(),
                                    QDBusServiceWatcher::WatchForRegistration);
        QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {});
        if (!process.waitForStarted()) {
            m_problem = program + " does not start: " + process.errorString();
            return false;
        }
        if (!QDBusConnection::sessionBus().interface()->isServiceRegistered(service) &&
            !registered.wait(kAnswerTimeoutMs)) {
            m_problem = program + " did not take " + service + " on the bus";
            return false;
        }
        return true;
    }

    QTemporaryDir home;
    QProcess registry;
    QProcess factory;
    QMap<QString, QString> m_added;
    QProcessEnvironment m_env;
    QString m_problem;
};

// Stops the server, when a test started it, while the application still runs.
class CalendarServerEnvironment : public testing::Environment {
public:
    void TearDown() override {
        if (started) CalendarServer::shared().stop();
    }
    static inline bool started = false;
};
[[maybe_unused]] testing::Environment* const kServerEnvironment =
    testing::AddGlobalTestEnvironment(new CalendarServerEnvironment);

QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The store's answer to one call, waited for on the event loop.
template <class T, class Call>
std::optional<T> answerOf(Call call) {
    std::optional<T> answer;
    QObject receiver;
    call(&receiver, [&answer](T value) { answer = std::move(value); });
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, kAnswerTimeoutMs))
        << "the store did not answer";
    return answer;
}

class EdsCalendarStoreTest : public testing::Test {
protected:
    void SetUp() override {
        CalendarServerEnvironment::started = true;
        CalendarServer& server = CalendarServer::shared();
        QString problem = server.problem();
        // The programs the server starts on demand are startable during the
        // test only.
        if (problem.isEmpty()) problem = provideCalendarServer(services, server.environment());
        if (!problem.isEmpty()) GTEST_SKIP() << problem.toStdString();
        store = std::make_unique<EdsCalendarStore>();
    }

    std::optional<CalendarStore::Calendars> calendars() {
        return answerOf<CalendarStore::Calendars>(
            [this](QObject* r, auto done) { store->fetchCalendars(r, done); });
    }
    QList<StoreEvent> events(const QDateTime& from, const QDateTime& to) {
        return answerOf<QList<StoreEvent>>(
                   [&](QObject* r, auto done) { store->fetchEvents(from, to, r, done); })
            .value_or(QList<StoreEvent>{});
    }
    std::optional<CalendarStore::SaveResult> save(const StoreEventChange& change) {
        return answerOf<CalendarStore::SaveResult>(
            [&](QObject* r, auto done) { store->save(change, r, done); });
    }
    StoreEvent saved(const StoreEventChange& change) {
        const std::optional<CalendarStore::SaveResult> result = save(change);
        if (!result || !std::holds_alternative<StoreEvent>(*result)) {
            ADD_FAILURE() << "not saved";
            return {};
        }
        return std::get<StoreEvent>(*result);
    }
    std::optional<CalendarStore::RemoveResult> remove(const QString& eventId) {
        return answerOf<CalendarStore::RemoveResult>(
            [&](QObject* r, auto done) { store->remove(eventId, r, done); });
    }
    std::optional<StoreEvent> event(const QString& eventId) {
        return answerOf<std::optional<StoreEvent>>(
                   [&](QObject* r, auto done) { store->fetchEvent(eventId, r, done); })
            .value_or(std::nullopt);
    }

    TimeZoneScope zone{"Europe/Warsaw"};
    PrivateBus::ProvidedServices services;
    std::unique_ptr<EdsCalendarStore> store;
};

TEST_F(EdsCalendarStoreTest, ListsTheLocalCalendarAsWritableAndDefault) {
    const std::optional<CalendarStore::Calendars> found = calendars();
    ASSERT_TRUE(found);
    const auto local = std::find_if(found->all.begin(), found->all.end(),
                                    [](const StoreCalendar& c) { return c.id == kLocalCalendar; });
    ASSERT_NE(local, found->all.end());
    EXPECT_FALSE(local->title.isEmpty());
    EXPECT_FALSE(local->source.isEmpty());
    EXPECT_TRUE(local->color.isValid());
    EXPECT_TRUE(local->writable);
    EXPECT_EQ(found->defaultId, kLocalCalendar);

    // The server on the bus is the store the application makes, from its
    // module.
    EXPECT_STREQ(CalendarStore::createDefault()->metaObject()->className(), "EdsCalendarStore");
}

TEST_F(EdsCalendarStoreTest, SavedEventsReadBackChangeAndGo) {
    ASSERT_TRUE(calendars());
    const QDateTime day = at(2026, 12, 17);
    const StoreEvent meeting = saved(
        {std::nullopt, kLocalCalendar, "Spotkanie", at(2026, 12, 17, 10), at(2026, 12, 17, 11)});
    const StoreEvent holiday =
        saved({std::nullopt, kLocalCalendar, "Wigilia", at(2026, 12, 24), at(2026, 12, 25), true});

    QList<StoreEvent> found = events(day, day.addDays(1));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].eventId, meeting.eventId);
    EXPECT_EQ(found[0].title, "Spotkanie");
    EXPECT_EQ(found[0].start, at(2026, 12, 17, 10));
    EXPECT_EQ(found[0].end, at(2026, 12, 17, 11));
    EXPECT_FALSE(found[0].allDay);
    EXPECT_EQ(found[0].calendarId, kLocalCalendar);
    // The same id on every read.
    EXPECT_EQ(events(day, day.addDays(1))[0].eventId, meeting.eventId);

    found = events(at(2026, 12, 24), at(2026, 12, 25));
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].allDay);
    EXPECT_EQ(found[0].start, at(2026, 12, 24));
    EXPECT_EQ(found[0].end, at(2026, 12, 25));
    EXPECT_EQ(found[0].eventId, holiday.eventId);

    // Moved to the afternoon under a new title.
    const StoreEvent moved = saved({meeting.eventId, kLocalCalendar, "Spotkanie zespołu",
                                    at(2026, 12, 17, 15), at(2026, 12, 17, 16, 30)});
    EXPECT_EQ(moved.eventId, meeting.eventId);
    const std::optional<StoreEvent> reread = event(meeting.eventId);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->title, "Spotkanie zespołu");
    EXPECT_EQ(reread->start, at(2026, 12, 17, 15));
    EXPECT_EQ(reread->end, at(2026, 12, 17, 16, 30));
    EXPECT_EQ(events(day, day.addDays(1)).size(), 1);

    const std::optional<CalendarStore::RemoveResult> removed = remove(meeting.eventId);
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->has_value());
    EXPECT_TRUE(events(day, day.addDays(1)).isEmpty());
    EXPECT_FALSE(event(meeting.eventId));
    // Gone twice is an error, not a success.
    EXPECT_TRUE(remove(meeting.eventId).value_or(std::nullopt).has_value());
}

// The server places an event whose zone it cannot read by a zone of its
// own choice, so that it may count an evening's event as the next day's:
// the day still lists it, at the time its zone gives.
TEST_F(EdsCalendarStoreTest, ReadsTimesInTheServersOwnZones) {
    ASSERT_TRUE(calendars());
    const QList<StoreEvent> found = events(at(2026, 12, 11), at(2026, 12, 12));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].start, at(2026, 12, 11, 11));
    EXPECT_EQ(found[0].end, at(2026, 12, 11, 12));

    const QList<StoreEvent> late = events(at(2026, 12, 5), at(2026, 12, 6));
    ASSERT_EQ(late.size(), 1);
    EXPECT_EQ(late[0].start, at(2026, 12, 5, 23, 30));
    EXPECT_TRUE(events(at(2026, 12, 6), at(2026, 12, 7)).isEmpty());
}

TEST_F(EdsCalendarStoreTest, SavesIntoUnknownCalendarsAndEventsAreRefused) {
    ASSERT_TRUE(calendars());
    const auto noCalendar =
        save({std::nullopt, "nieznany", "x", at(2026, 12, 17, 10), at(2026, 12, 17, 11)});
    ASSERT_TRUE(noCalendar);
    EXPECT_TRUE(std::holds_alternative<CalendarStore::NoSuchCalendar>(*noCalendar));
    const auto noEvent = save({QString(kLocalCalendar) + "/nie-ma", kLocalCalendar, "x",
                               at(2026, 12, 17, 10), at(2026, 12, 17, 11)});
    ASSERT_TRUE(noEvent);
    EXPECT_TRUE(std::holds_alternative<CalendarStore::NoSuchEvent>(*noEvent));
}

TEST_F(EdsCalendarStoreTest, ARepeatingEventExpandsAndItsOccurrencesChangeAlone) {
    ASSERT_TRUE(calendars());
    const QDateTime month = at(2026, 12, 1);
    // The series' occurrences in December; other tests may add events.
    auto standUps = [&](const QDateTime& from, const QDateTime& to) {
        QList<StoreEvent> out = events(from, to);
        out.removeIf([](const StoreEvent& e) { return e.itemId != "standup"; });
        std::sort(out.begin(), out.end(),
                  [](const StoreEvent& a, const StoreEvent& b) { return a.start < b.start; });
        return out;
    };
    auto starts = [&] {
        QList<QDateTime> out;
        for (const StoreEvent& e : standUps(month, month.addMonths(1))) out << e.start;
        return out;
    };
    const QList<StoreEvent> found = standUps(month, month.addMonths(1));
    EXPECT_EQ(starts(), (QList<QDateTime>{at(2026, 12, 2, 9, 30), at(2026, 12, 9, 9, 30),
                                          at(2026, 12, 16, 9, 30), at(2026, 12, 23, 9, 30),
                                          at(2026, 12, 30, 9, 30)}));
    QStringList ids;
    for (const StoreEvent& e : found) ids << e.eventId;
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 5);
    // The same ids on every read.
    QStringList again;
    for (const StoreEvent& e : standUps(month, month.addMonths(1))) again << e.eventId;
    EXPECT_EQ(again, ids);
    // A range inside the month gets only its own.
    EXPECT_EQ(standUps(at(2026, 12, 9), at(2026, 12, 10)).size(), 1);

    auto occurrence = [&](const QDateTime& start) {
        for (const StoreEvent& e : standUps(month, month.addMonths(1)))
            if (e.start == start) return e;
        return StoreEvent{};
    };
    // The 16th moves to 11:00, far out of the week: the others stay.
    const StoreEvent sixteenth = occurrence(at(2026, 12, 16, 9, 30));
    saved({sixteenth.eventId, kLocalCalendar, "Stand-up później", at(2026, 12, 16, 11),
           at(2026, 12, 16, 11, 15)});
    EXPECT_EQ(starts(), (QList<QDateTime>{at(2026, 12, 2, 9, 30), at(2026, 12, 9, 9, 30),
                                          at(2026, 12, 16, 11), at(2026, 12, 23, 9, 30),
                                          at(2026, 12, 30, 9, 30)}));
    const std::optional<StoreEvent> changed = event(sixteenth.eventId);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->title, "Stand-up później");
    EXPECT_EQ(changed->start, at(2026, 12, 16, 11));
    // Seen from a day range that holds only the moved one, too.
    const QList<StoreEvent> day = standUps(at(2026, 12, 16), at(2026, 12, 17));
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].eventId, sixteenth.eventId);

    // The 23rd goes alone.
    const std::optional<CalendarStore::RemoveResult> removed =
        remove(occurrence(at(2026, 12, 23, 9, 30)).eventId);
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->has_value());
    EXPECT_EQ(starts(), (QList<QDateTime>{at(2026, 12, 2, 9, 30), at(2026, 12, 9, 9, 30),
                                          at(2026, 12, 16, 11), at(2026, 12, 30, 9, 30)}));
}

TEST_F(EdsCalendarStoreTest, TellsOfChanges) {
    ASSERT_TRUE(calendars());
    // A round trip after the calendars were opened, so that their views run.
    events(at(2026, 12, 18), at(2026, 12, 19));
    QSignalSpy changed(store.get(), &CalendarStore::changed);
    saved({std::nullopt, kLocalCalendar, "Nowe", at(2026, 12, 18, 10), at(2026, 12, 18, 11)});
    EXPECT_TRUE(changed.count() > 0 || changed.wait(kAnswerTimeoutMs));
}

// Kept in our calendar folder before the server was chosen: a weekly
// series in March 2027 with one occurrence moved, in one file, and a
// meeting in a zone that only its file describes.
constexpr char kFolderSeries[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:przeglad\r\nSUMMARY:Przegląd\r\nDTSTAMP:20270101T000000Z\r\n"
    "DTSTART;TZID=Europe/Warsaw:20270302T080000\r\n"
    "DTEND;TZID=Europe/Warsaw:20270302T090000\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=3\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:przeglad\r\nSUMMARY:Przegląd później\r\nDTSTAMP:20270101T000000Z\r\n"
    "RECURRENCE-ID;TZID=Europe/Warsaw:20270309T080000\r\n"
    "DTSTART;TZID=Europe/Warsaw:20270309T130000\r\n"
    "DTEND;TZID=Europe/Warsaw:20270309T140000\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";
constexpr char kFolderMeeting[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Strefa folderu\r\nBEGIN:STANDARD\r\n"
    "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\n"
    "END:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:narada\r\nSUMMARY:Narada\r\nDTSTAMP:20270101T000000Z\r\n"
    "DTSTART;TZID=Strefa folderu:20270305T120000\r\n"
    "DTEND;TZID=Strefa folderu:20270305T130000\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// Every file under a folder with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) files.insert(it.filePath(), file.readAll());
    }
    return files;
}

TEST_F(EdsCalendarStoreTest, TakesInTheFormerFolderWholeOnceAndLeavesItAsItWas) {
    QTemporaryDir home;
    const QString folder = home.filePath("calendars");
    writeAttributes(folder + "/personal",
                    {{"displayname", "Kalendarz\n"}, {"przeglad.ics", kFolderSeries}});
    writeAttributes(folder + "/praca",
                    {{"narada.ics", kFolderMeeting}, {"zepsuty.ics", "nie ics"}});
    const QMap<QString, QByteArray> before = filesUnder(folder);
    EdsCalendarStore server(folder);
    auto import = [&server] {
        return answerOf<CalendarStore::ImportResult>(
            [&](QObject* r, auto done) { server.importFormerCalendars(r, done); });
    };
    const QDateTime march = at(2027, 3, 1);
    auto taken = [&] {
        QList<std::pair<QString, QDateTime>> out;
        for (const StoreEvent& e : events(march, march.addMonths(1))) {
            EXPECT_EQ(e.calendarId, kLocalCalendar);
            out.append({e.title.value_or(QString()), e.start});
        }
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        return out;
    };
    const QList<std::pair<QString, QDateTime>> expected{
        {"Przegląd", at(2027, 3, 2, 8)},
        {"Narada", at(2027, 3, 5, 10)},
        {"Przegląd później", at(2027, 3, 9, 13)},
        {"Przegląd", at(2027, 3, 16, 8)},
    };

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const std::optional<CalendarStore::ImportResult> result = import();
        ASSERT_TRUE(result);
        const auto* imported = std::get_if<CalendarStore::Imported>(&*result);
        ASSERT_TRUE(imported) << "refused: "
                              << std::get<CalendarStore::Failure>(*result).message.toStdString();
        EXPECT_EQ(imported->from, folder);
        EXPECT_EQ(imported->events, 2);
        EXPECT_EQ(imported->skipped, QStringList{folder + "/praca/zepsuty.ics"});
        // A second import replaces what the first took in.
        EXPECT_EQ(taken(), expected);
        EXPECT_EQ(filesUnder(folder), before);
    }

    for (const char* uid : {"przeglad", "narada"}) {
        const auto removed = remove(EventKey{kLocalCalendar, uid, std::nullopt}.toId());
        ASSERT_TRUE(removed);
        EXPECT_FALSE(removed->has_value());
    }
}

TEST_F(EdsCalendarStoreTest, NoFormerFolderHasNothingToImport) {
    ASSERT_TRUE(calendars());
    QTemporaryDir home;
    for (const std::optional<QString>& folder :
         {std::optional<QString>(), std::optional<QString>(home.filePath("calendars"))}) {
        EdsCalendarStore server(folder);
        // Its registry is there before it goes, as in the application.
        ASSERT_TRUE(answerOf<CalendarStore::Calendars>(
            [&](QObject* r, auto done) { server.fetchCalendars(r, done); }));
        const auto result = answerOf<CalendarStore::ImportResult>(
            [&](QObject* r, auto done) { server.importFormerCalendars(r, done); });
        ASSERT_TRUE(result);
        EXPECT_TRUE(std::holds_alternative<CalendarStore::NothingToImport>(*result));
    }
    EXPECT_FALSE(QFileInfo::exists(home.filePath("calendars")));
}

// Another program takes both names of the server, after the server ended or
// from under it, and answers every call with what no call of the server
// answers: nothing is asked of it, the calendars say meanwhile that they are
// unavailable, writes are refused with that reason, and the events come back
// with the server. Last: it restarts the server.
TEST_F(EdsCalendarStoreTest, AnotherOwnerOfTheServersNamesIsNeverAskedAndTheServerComesBack) {
    struct Case {
        const char* name;
        bool serverEndsFirst;
    };
    const QDateTime day = at(2026, 12, 11);
    for (const Case& c :
         {Case{"after the server ended", true}, Case{"from under the server", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(events(day, day.addDays(1)).size(), 1);
        EXPECT_EQ(store->unavailable(), "");

        if (c.serverEndsFirst) {
            CalendarServer::shared().end();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !store->unavailable().isEmpty(); }, kAnswerTimeoutMs));
            EXPECT_EQ(store->unavailable(), "Kalendarz niedostępny: serwer kalendarzy nie działa");
        }
        {
            HostilePeer impostor("impostor");
            // Who asked, noted on the peer's thread; the server's other
            // programs (its address books) ask too, and are not ours.
            QMutex lock;
            QSet<QString> askers;
            impostor.answer("*", {7, QVariant::fromValue(QMap<QString, QString>{{"a", "b"}})},
                            [&](const QDBusMessage& call) {
                                QMutexLocker locker(&lock);
                                askers.insert(call.service());
                                return std::optional<BusMessage>();
                            });
            ASSERT_TRUE(impostor.own(kCalendarSourcesService, HostilePeer::Replacing));
            ASSERT_TRUE(impostor.own(kCalendarFactory, HostilePeer::Replacing));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !store->unavailable().isEmpty(); }, kAnswerTimeoutMs));
            QElapsedTimer taken;
            taken.start();
            while (taken.elapsed() < 4000) {
                const std::optional<CalendarStore::Calendars> found = calendars();
                ASSERT_TRUE(found);
                EXPECT_TRUE(found->all.isEmpty());
                EXPECT_TRUE(events(day, day.addDays(1)).isEmpty());
                const auto refused = save(
                    {std::nullopt, kLocalCalendar, "x", at(2026, 12, 11, 8), at(2026, 12, 11, 9)});
                ASSERT_TRUE(refused);
                const auto* failure = std::get_if<CalendarStore::Failure>(&*refused);
                ASSERT_TRUE(failure);
                EXPECT_EQ(failure->message, store->unavailable());
                QTest::qWait(100);
            }
            EXPECT_EQ(store->unavailable(),
                      "Kalendarz niedostępny: miejsce serwera kalendarzy zajął inny program");
            QMutexLocker locker(&lock);
            for (const QString& asker : askers)
                EXPECT_NE(QDBusConnection::sessionBus().interface()->servicePid(asker).value(),
                          QCoreApplication::applicationPid())
                    << "the other program was taken for the server";
        }
        // The impostor's names are free once it is gone.
        CalendarServer::shared().end();

        ASSERT_TRUE(CalendarServer::shared().startAgain())
            << CalendarServer::shared().problem().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return events(day, day.addDays(1)).size() == 1; },
                                    kAnswerTimeoutMs))
            << "the events did not come back with the server";
        EXPECT_EQ(store->unavailable(), "");
    }
}

// Begun before the desktop started its server, the store keeps the
// folder's calendars until the server comes, then moves to it: an event
// made meanwhile goes along into the server's default calendar and out of
// the folder, and what is read comes from the server.
TEST_F(EdsCalendarStoreTest, BegunBeforeTheServerItMovesToItWithTheEventsMadeMeanwhile) {
    // As in the application, the switching store is the only one that meets
    // the registry coming: two clients of a registry made as it comes can
    // keep each other from ever finishing.
    store.reset();
    CalendarServer::shared().end();
    QTemporaryDir folder;
    SwitchingCalendarStore switching(std::make_unique<IcsCalendarStore>(folder.path()), [&folder] {
        return std::make_unique<EdsCalendarStore>(folder.path());
    });
    QSignalSpy tookOver(&switching, &CalendarStore::tookOver);
    const auto inFolder = answerOf<CalendarStore::Calendars>(
        [&](QObject* r, auto done) { switching.fetchCalendars(r, done); });
    ASSERT_TRUE(inFolder && inFolder->defaultId);
    EXPECT_FALSE(switching.switched());
    const QDateTime day = at(2026, 12, 11);
    const auto made = answerOf<CalendarStore::SaveResult>([&](QObject* r, auto done) {
        switching.save({std::nullopt, *inFolder->defaultId, "Wigilia firmowa", at(2026, 12, 11, 15),
                        at(2026, 12, 11, 18)},
                       r, done);
    });
    ASSERT_TRUE(made && std::holds_alternative<StoreEvent>(*made));

    ASSERT_TRUE(CalendarServer::shared().startRegistry())
        << CalendarServer::shared().problem().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tookOver.size() == 1; }, kAnswerTimeoutMs));
    EXPECT_TRUE(switching.switched());
    const auto titles = [&](CalendarStore& from) {
        QStringList found;
        for (const StoreEvent& event : answerOf<QList<StoreEvent>>([&](QObject*r, auto done) {
                                           from.fetchEvents(day, day.addDays(1), r, done);
                                       }).value_or(QList<StoreEvent>{}))
            found << event.title.value_or(QString());
        found.sort();
        return found;
    };
    EXPECT_TRUE(titles(switching).contains("Wigilia firmowa"));
    EdsCalendarStore server;
    EXPECT_EQ(titles(switching), titles(server)) << "read from the server";
    IcsCalendarStore left(folder.path());
    EXPECT_EQ(titles(left), QStringList()) << "the event stayed in the folder as well";
}

// The server's store, answering the calendars only when told.
class HeldCalendarsStore : public FakeCalendarStore {
public:
    void fetchCalendars(QObject* receiver, std::function<void(Calendars)> done) override {
        held = [this, receiver, done] { FakeCalendarStore::fetchCalendars(receiver, done); };
    }
    std::function<void()> held;
};

// What was made in the folder while the server was awaited, removed while
// the server's calendars are asked for, leaves nothing to carry: the server
// serves all the same.
TEST(SwitchingCalendarStoreTest, TakesOverWhenWhatWasMadeMeanwhileIsRemovedMeanwhile) {
    auto folder = std::make_unique<FakeCalendarStore>();
    folder->addCalendar("f", "Folder");
    folder->setDefaultCalendar("f");
    HeldCalendarsStore* server = nullptr;
    SwitchingCalendarStore switching(std::move(folder), [&server] {
        auto made = std::make_unique<HeldCalendarsStore>();
        made->addCalendar("s", "Server");
        made->setDefaultCalendar("s");
        server = made.get();
        return made;
    });
    QSignalSpy tookOver(&switching, &CalendarStore::tookOver);
    QObject receiver;
    std::optional<QString> made;
    switching.save({std::nullopt, "f", "Wigilia", at(2026, 12, 24, 18), at(2026, 12, 24, 21)},
                   &receiver, [&](const CalendarStore::SaveResult& result) {
                       if (const auto* event = std::get_if<StoreEvent>(&result))
                           made = event->eventId;
                   });
    ASSERT_TRUE(made);

    // The registry comes: only its name counts here, whoever holds it (a
    // server an earlier test left may).
    const QString owner = "brimlet-test-registry";
    const QString name = QString::fromLatin1(kCalendarSourcesService);
    QDBusConnection registry = QDBusConnection::connectToBus(QDBusConnection::SessionBus, owner);
    ASSERT_TRUE(registry.registerService(name) ||
                QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server && server->held; }, kAnswerTimeoutMs));
    EXPECT_FALSE(switching.switched());
    switching.remove(*made, &receiver, [](const CalendarStore::RemoveResult&) {});
    server->held();
    EXPECT_TRUE(switching.switched());
    EXPECT_EQ(tookOver.size(), 1);
    QDBusConnection::disconnectFromBus(owner);
}

}  // namespace
