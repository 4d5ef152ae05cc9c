#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "fakes/FakeClock.h"
#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "widgets/NotesWidgetModel.h"

namespace {

using namespace std::chrono_literals;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(int fd, const QByteArray& bytes) {
    return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

// Another program that empties the settings file, pauses and writes back
// what it had read, over and over: a sync tool or an editor that saves by
// truncating first.
struct Truncation {
    const char* name;
    std::function<void(const QString& path, const QByteArray& text)> run;
};

constexpr auto kEmptyFor = 50ms;

const Truncation kTruncations[] = {
    {"in place",
     [](const QString& path, const QByteArray& text) {
         const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
         if (fd < 0) return;
         std::this_thread::sleep_for(kEmptyFor);
         writeAll(fd, text);
         ::close(fd);
     }},
    {"emptied, then written anew",
     [](const QString& path, const QByteArray& text) {
         const QByteArray name = QFile::encodeName(path);
         const int empty = ::open(name.constData(), O_WRONLY | O_TRUNC);
         if (empty < 0) return;
         ::close(empty);
         std::this_thread::sleep_for(kEmptyFor);
         const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC);
         if (fd < 0) return;
         writeAll(fd, text);
         ::close(fd);
     }},
    {"by rename",
     [](const QString& path, const QByteArray& text) {
         const auto replace = [&](const QByteArray& bytes) {
             const QByteArray next = QFile::encodeName(path + ".sync");
             const int fd = ::open(next.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             if (fd < 0) return;
             writeAll(fd, bytes);
             ::close(fd);
             ::rename(next.constData(), QFile::encodeName(path).constData());
         };
         replace({});
         std::this_thread::sleep_for(kEmptyFor);
         replace(text);
     }},
};

// The user types into the note for a while, a letter at a time, while the
// other program truncates and restores the file every quarter second: every
// letter typed is in the file at the end, and nothing is set aside.
TEST(TruncatingSettingsWriterTest, NothingTypedIsLostWhileAnotherProgramTruncatesTheFile) {
    constexpr auto kPeriod = 250ms;
    constexpr qint64 kTypingMs = 6000;
    for (const Truncation& truncation : kTruncations) {
        SCOPED_TRACE(truncation.name);
        FakePlatform platform;
        QTemporaryDir dir;
        const QString path = dir.path() + "/settings.json";
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(R"({"format": "brimlet-defaults-1", "values": {
                "skin": {"t": "string", "v": "ocean"}}})");
        }
        Platform::install(std::make_unique<UserDefaults>(path));
        UserDefaults& defaults = Platform::get<UserDefaults>();
        NotesWidgetModel note;

        std::atomic<bool> stop{false};
        std::atomic<int> rounds{0};
        std::thread other([&] {
            // Ends by itself, should the test not stop it.
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            while (!stop && std::chrono::steady_clock::now() < deadline) {
                const QByteArray text = readAll(path);
                if (!text.isEmpty()) truncation.run(path, text);
                ++rounds;
                std::this_thread::sleep_for(kPeriod - kEmptyFor);
            }
        });
        // The clock keeps pace with real time, so that the delays of writing
        // and reading mean what they do in the running program.
        QElapsedTimer real;
        real.start();
        qint64 paced = 0;
        const auto pace = [&] {
            const qint64 now = real.elapsed();
            platform.clock.advance(double(now - paced) / 1000);
            paced = now;
        };
        QString typed;
        qint64 nextKey = 0;
        const bool typedOn = QTest::qWaitFor(
            [&] {
                pace();
                if (real.elapsed() >= nextKey) {
                    // As the editor does: the letter goes after the note
                    // it shows. Words of five letters, a pause after each.
                    typed += QChar(char16_t(u'a' + typed.size() % 26));
                    note.setText(note.text() + typed.back());
                    nextKey = real.elapsed() +
                              (typed.size() % 5 == 0 ? 700 + typed.size() * 37 % 900 : 30);
                    // Another setting changes now and then, as the app's do.
                    if (typed.size() % 13 == 0) defaults.setValue("todo.count", typed.size());
                }
                return real.elapsed() >= kTypingMs;
            },
            int(kTypingMs) + 1000);
        stop = true;
        EXPECT_TRUE(typedOn);
        other.join();
        EXPECT_GT(rounds.load(), 10);
        // What the last rounds wrote is heard and settled.
        [[maybe_unused]] const bool never = QTest::qWaitFor(
            [&] {
                pace();
                return false;
            },
            2000);
        defaults.flush();
        EXPECT_EQ(note.text(), typed);
        EXPECT_EQ(UserDefaults(path).stringValue("notes.text"), typed);
        EXPECT_EQ(UserDefaults(path).stringValue("skin"), "ocean");
        EXPECT_EQ(UserDefaults(path).intValue("todo.count"), defaults.intValue("todo.count"));
        EXPECT_TRUE(QDir(dir.path()).entryList({"settings.json.corrupt-*"}).isEmpty());
    }
}

}  // namespace
