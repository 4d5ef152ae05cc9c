/*
 * Tests the hang watchdog on three levels: the decision as a table of wake-ups and heartbeats on a
 * fake clock, the log line and its file, and the whole course in a real process. In the table,
 * beat() renews the heartbeat and wake() returns its age once that is too high. The last test
 * starts this same test program again with a filter for the disabled child test and hands over its
 * settings in environment variables. It then judges the child by its exit status, its log and a
 * marker file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <optional>
#include <thread>

#include "app/HangWatchdog.h"
#include "fakes/FakePlatform.h"
#include "platform/Paths.h"

namespace {

// Also builds the beat times. From 2.1 to 60 it yields 2.1, 4.1 and so on up to about 58.1, since
// 60.1 would pass the end.
std::vector<double> wakesEvery2(double from, double to) {
    std::vector<double> out;
    for (double t = from; t <= to; t += 2) out.push_back(t);
    return out;
}

// The wake-up that declared the hang and the age of the last heartbeat at that moment, both in
// seconds.
struct Hang {
    double at;
    double age;
};

struct DecisionCase {
    const char* name;
    std::vector<double> wakes;
    std::vector<double> beats;  // when a queued heartbeat ran on the main thread
    std::optional<Hang> expected;
};

// GoogleTest finds this overload by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class HangDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(HangDecisionTest, DeclaresAHangOnlyAfterTenSecondsWithoutABeat) {
    const DecisionCase& c = GetParam();
    FakePlatform platform;
    HangWatchdog watchdog(platform.clock);
    std::optional<Hang> found;
    size_t beat = 0;
    for (double wake : c.wakes) {
        // Delivers the beats that lie strictly before this wake-up. A beat at the same moment
        // comes after it: the one at 4.0 is first seen by the wake-up at 6.
        for (; beat < c.beats.size() && c.beats[beat] < wake; ++beat) {
            // The table holds absolute times but the clock takes steps, so the current uptime is
            // subtracted.
            platform.clock.advance(c.beats[beat] - platform.clock.uptime());
            watchdog.beat();
        }
        platform.clock.advance(wake - platform.clock.uptime());
        if (auto age = watchdog.wake()) {
            found = Hang{wake, *age};
            break;
        }
    }
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
        EXPECT_DOUBLE_EQ(found->at, c.expected->at);
        EXPECT_DOUBLE_EQ(found->age, c.expected->age);
    }
}

std::vector<double> concat(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Wakeups, HangDecisionTest,
    ::testing::Values(
        DecisionCase{"MainThreadAnswers", wakesEvery2(2, 60), wakesEvery2(2.1, 60), std::nullopt},
        DecisionCase{"LastBeatAtTwoAndAHalf", wakesEvery2(2, 60), {2.5}, Hang{14, 11.5}},
        DecisionCase{"LastBeatRightAfterAWake", wakesEvery2(2, 60), {4.0}, Hang{16, 12}},
        // The first read touches the heartbeat when no beat ever ran.
        DecisionCase{"NeverAnswered", wakesEvery2(2, 60), {}, Hang{14, 12}},
        // Asleep for minutes: the heartbeat starts again at the wake-up.
        DecisionCase{"SleptFiveMinutes", concat({2}, wakesEvery2(302, 330)),
                     concat({2.1}, wakesEvery2(302.1, 330)), std::nullopt},
        DecisionCase{
            "GapOfSixIsNoSuspension", concat({2}, wakesEvery2(8, 30)), {2.1}, Hang{14, 11.9}},
        DecisionCase{"GapOverSixResets", concat({2}, wakesEvery2(8.5, 30)), {2.1}, Hang{20.5, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HangWatchdog, LineTruncatesTheAgeAndNamesTheTimeInUtc) {
    // The time is one hour ahead of UTC, so 10:04:21 must be written as 09:04:21.
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 4, 21), QTimeZone(3600));
    EXPECT_EQ(HangWatchdog::hangLine(now, 10.9).toUtf8(),
              QByteArray("2026-12-15 09:04:21 +0000 g\xC5\x82\xC3\xB3wny w\xC4\x85tek nie "
                         "odpowiada\xC5\x82 10 s \xE2\x80\x93 ponowne uruchomienie\n"));
}

TEST(HangWatchdog, LogIsCreatedWithItsFolderThenAppendedTo) {
    FakePlatform platform;
    const QString path = platform.paths.logFile("hangs.log");
    const QDateTime first(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

    HangWatchdog::logHang(first, 11.0);
    HangWatchdog::logHang(first.addSecs(60), 12.5);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold both lines in order; a second call that overwrote the first would fail
    // here.
    EXPECT_EQ(
        QString::fromUtf8(file.readAll()),
        HangWatchdog::hangLine(first, 11.0) + HangWatchdog::hangLine(first.addSecs(60), 12.5));
}

// Runs in a child process started by the test below: its main thread stops
// answering while the real watchdog thread runs.
TEST(HangWatchdogChild, DISABLED_MainThreadStopsAnswering) {
    const QString relaunch = qEnvironmentVariable("BRIMLET_TEST_RELAUNCH");
    // Without the variable there is no parent test waiting, so the case ends before it blocks.
    if (relaunch.isEmpty()) GTEST_SKIP();
    HangWatchdog::start(relaunch);
    // Blocks the main thread far beyond the ten-second limit. The watchdog has to end the process
    // during this sleep.
    std::this_thread::sleep_for(std::chrono::seconds(60));
    FAIL() << "the watchdog let a hang of 60 s pass";
}

// A hung process logs the hang and gives way to a new one: on its own it
// starts the new instance and exits cleanly; run by the keep-alive unit it
// exits with a failure status for the unit to start it again, since a
// process it started would be ended with it.
TEST(HangWatchdog, HungProcessLogsAndGivesWayToANewInstance) {
    for (const bool runByUnit : {false, true}) {
        SCOPED_TRACE(runByUnit ? "run by the keep-alive unit" : "on its own");
        // A new folder for each run, so the marker and log of the first cannot satisfy the second.
        QTemporaryDir dir;
        const QString marker = dir.filePath("relaunched");
        // The blanks would break a start that splits the path into words.
        const QString script = dir.filePath("brimlet with space");
        {
            // The block closes the file before it is run; Linux refuses to execute a file that is
            // still open for writing.
            QFile file(script);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(
                "#!/bin/sh\necho \"$BRIMLET_RELAUNCH\" > \"$(dirname \"$0\")/relaunched\"\n");
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BRIMLET_TEST_RELAUNCH", script);
        // Sends the child's log to the temporary folder and keeps the user's own log untouched.
        env.insert("XDG_STATE_HOME", dir.filePath("state"));
        if (runByUnit) env.insert("BRIMLET_KEEPALIVE", "1");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests",
                     "--gtest_filter=HangWatchdogChild.DISABLED_MainThreadStopsAnswering"});
        // Shorter than the child's sleep of 60 s, so a watchdog that never acts fails here.
        ASSERT_TRUE(child.waitForFinished(40000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), runByUnit ? 1 : 0);

        QFile log(dir.filePath("state/Brimlet/hangs.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(log.readAll());
        // Wake-ups two seconds apart find the hang at an age between 10 and 12 s, which leaves 10,
        // 11 or 12 once truncated.
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\+0000 główny "
                                       "wątek nie odpowiadał 1[0-2] s – ponowne uruchomienie\\n$")
                        .match(line)
                        .hasMatch())
            << line.toStdString();

        if (runByUnit) continue;  // status 1 although the script would start
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
        QFile relaunched(marker);
        // The shell creates the file before echo fills it, so its existence alone does not mean
        // there is something to read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return relaunched.size() > 0; }, 5000));
        ASSERT_TRUE(relaunched.open(QIODevice::ReadOnly));
        EXPECT_EQ(relaunched.readAll(), "1\n");  // told to wait for the old instance's lock
    }
}

}  // namespace
