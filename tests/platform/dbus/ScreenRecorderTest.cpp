/*
 * Checks three ways to open a screen recorder: GNOME Shell's D-Bus service, a launched program,
 * and a chain that tries several recorders in turn. The D-Bus cases talk to a mock on the session
 * bus, the search cases read temporary folders, and the chain gets scripted recorders. Wherever a
 * recorder is opened, opens() turns its later answer into a bool by running the event loop until
 * the answer comes.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/GnomeShellScreencast.h"
#include "platform/linux/LaunchedRecorder.h"
#include "platform/linux/ScreenRecorders.h"
#include "support/DBusMock.h"

namespace {

const QString kService = "org.gnome.Shell.Screencast";
const QString kPath = "/org/gnome/Shell/Screencast";

// GNOME Shell's screencast service answering with the given Python code.
class MockScreencast : public DBusMock {
public:
    // The answer is Python code that the mock runs on a Screencast call: it sets ret to a success
    // flag and a file name, as the signature bs asks, or raises a D-Bus error.
    explicit MockScreencast(const QString& answer) : DBusMock(kService, kPath, kService) {
        mock(kPath, "AddMethod", {kService, "Screencast", "sa{sv}", "bs", answer});
    }
};

// Whether the recorder opened, once it has answered.
bool opens(ScreenRecorder& recorder) {
    // The callback writes to a local variable, so its life is tied to this object: a
    // ScriptedRecorder's timer, for one, is dropped with its context and cannot write after the
    // return.
    QObject context;
    std::optional<bool> opened;
    recorder.open(&context, [&](bool answer) { opened = answer; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 10000));
    // No answer within 10 s fails the expectation above and then counts as not opened.
    return opened.value_or(false);
}

TEST(GnomeShellScreencastTest, StartsRecordingTheScreenIntoTheVideosFolder) {
    MockScreencast shell("ret = (True, '/home/ola/Wideo/Nagranie ekranu.webm')");
    ASSERT_TRUE(shell.isRunning());
    GnomeShellScreencast recorder(QDBusConnection::sessionBus());
    EXPECT_TRUE(opens(recorder));
    // Each entry is the argument list of one call, so the inner first() below is the s of sa{sv},
    // the file template.
    const auto calls = shell.methodCalls(kPath, "Screencast");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().first(), GnomeShellScreencast::kFileTemplate);
}

TEST(GnomeShellScreencastTest, ARefusingOrMissingShellOpensNothing) {
    // One recorder goes through three failures: no service on the bus, a reply whose flag is
    // false, and a D-Bus error.
    GnomeShellScreencast recorder(QDBusConnection::sessionBus());
    EXPECT_FALSE(opens(recorder));
    for (const char* answer : {"ret = (False, '')",
                               "raise dbus.exceptions.DBusException('Forbidden', "
                               "name='org.freedesktop.DBus.Error.AccessDenied')"}) {
        MockScreencast shell(answer);
        ASSERT_TRUE(shell.isRunning());
        EXPECT_FALSE(opens(recorder)) << answer;
    }
}

TEST(LaunchedRecorderTest, FindsSpectacleOnThePathInItsRegionMode) {
    QTemporaryDir bin;
    const QString program = bin.filePath("spectacle");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // A newly written file has no execute permission, which a search for programs asks for.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // PATH belongs to the whole process, so it is put back before the last check. The only ASSERT
    // that could leave the test early stands above the change.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    const auto found = LaunchedRecorder::spectacle();
    qputenv("PATH", "/nonexistent");
    EXPECT_EQ(LaunchedRecorder::spectacle(), std::nullopt);
    qputenv("PATH", path);
    EXPECT_EQ(found, (LaunchedRecorder::Command{program, {"--record", "region"}}));
}

TEST(LaunchedRecorderTest, TakesTheFirstRecorderInstalledWithADesktopEntry) {
    QTemporaryDir applications;
    for (const char* id : {"kazam", "simplescreenrecorder", "org.gnome.Calculator"}) {
        QFile entry(applications.filePath(QString(id) + ".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(QByteArray("[Desktop Entry]\nType=Application\nName=") + id + "\nExec=" + id +
                    "\n");
    }
    // kazam is written first and also sorts first, yet simplescreenrecorder is expected, so
    // neither the order of writing nor the alphabet decides. The command passes gio the entry's
    // file, not its Exec line.
    EXPECT_EQ(LaunchedRecorder::fromDesktopEntries(DesktopEntries({applications.path()})),
              (LaunchedRecorder::Command{
                  "gio", {"launch", applications.filePath("simplescreenrecorder.desktop")}}));
    EXPECT_EQ(LaunchedRecorder::fromDesktopEntries(DesktopEntries({})), std::nullopt);
}

TEST(LaunchedRecorderTest, OpensWhenItsProgramStarts) {
    // The recorder is given a function that finds its command. /bin/true exits at once, and having
    // started is enough.
    LaunchedRecorder present([] { return LaunchedRecorder::Command{"/bin/true", {}}; });
    EXPECT_TRUE(opens(present));
    LaunchedRecorder broken([] { return LaunchedRecorder::Command{"/nonexistent/recorder", {}}; });
    EXPECT_FALSE(opens(broken));
    // With no command found the callback still has to run, or opens() would wait out its 10 s and
    // fail.
    LaunchedRecorder none([] { return std::nullopt; });
    EXPECT_FALSE(opens(none));
}

// Answers as told and counts its openings.
class ScriptedRecorder : public ScreenRecorder {
public:
    explicit ScriptedRecorder(bool opens, int& openings) : m_opens(opens), m_openings(openings) {}
    void open(QObject* context, std::function<void(bool)> done) override {
        ++m_openings;
        // The zero timer answers from the event loop, after open() has returned. Only the context
        // guards it, so the recorder itself must live until then.
        QTimer::singleShot(0, context, [this, done] { done(m_opens); });
    }

private:
    bool m_opens;
    // Refers to the test's own counter, since the recorder is handed over to the chain.
    int& m_openings;
};

TEST(ScreenRecordersTest, TriesEachRecorderUntilOneOpens) {
    int openings[3] = {};
    const struct {
        std::array<bool, 3> opens;
        bool opened;
        // Openings by position: with {false, true, true} the first refuses and the second opens,
        // so the third is left alone and the counts are {1, 1, 0}.
        std::array<int, 3> tried;
    } cases[] = {{{false, true, true}, true, {1, 1, 0}},
                 {{true, false, false}, true, {1, 0, 0}},
                 {{false, false, false}, false, {1, 1, 1}}};
    for (const auto& c : cases) {
        std::fill(std::begin(openings), std::end(openings), 0);
        std::vector<std::unique_ptr<ScreenRecorder>> recorders;
        for (int i = 0; i < 3; ++i)
            recorders.push_back(std::make_unique<ScriptedRecorder>(c.opens[i], openings[i]));
        ScreenRecorders chain(std::move(recorders));
        EXPECT_EQ(opens(chain), c.opened);
        EXPECT_EQ((std::array<int, 3>{openings[0], openings[1], openings[2]}), c.tried);
    }
}

}  // namespace
