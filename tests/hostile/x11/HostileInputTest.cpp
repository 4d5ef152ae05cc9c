#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

#include "assistant/AssistantModel.h"
#include "fakes/FakeClock.h"
#include "fakes/FakePlatform.h"
#include "hostile/x11/SilentSelectionOwner.h"
#include "media/NowPlayingService.h"
#include "platform/Pasteboard.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "platform/linux/X11SelectionContents.h"
#include "support/ClipboardPoll.h"
#include "support/EncodedImage.h"
#include "support/GuiLiveness.h"
#include "support/NowPlayingFixtures.h"
#include "support/ViewHarness.h"
#include "widgets/ClipboardService.h"

namespace {

// How long the main thread may go without handling an event: far above any
// honest pause, far below the hang watchdog's 10 s.
constexpr auto kLivenessBound = std::chrono::milliseconds(3000);

// A PNG whose header names a picture of `width` × `height` pixels and holds
// no picture data: small on disk, gigabytes once decoded.
QByteArray pixelBomb(quint32 width, quint32 height) {
    auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be32 = [](quint32 v) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = char(v >> (24 - 8 * i));
        return bytes;
    };
    auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        return be32(quint32(data.size())) + type + data + be32(crc(type + data));
    };
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // A few rows of zeros: enough for the header to read as a whole picture.
    const QByteArray rows = qCompress(QByteArray(4096, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", rows) +
           chunk("IEND", {});
}

class HostileInputTest : public ::testing::Test {
public:
    FakePlatform platform;
    ClipboardService& clipboard = ClipboardService::shared();

    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = platform.root.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QString fifo(const QString& name) const {
        const QString path = platform.root.filePath(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    void copy(std::unique_ptr<QMimeData> contents) {
        platform.pasteboard.write(std::move(contents));
        EXPECT_TRUE(pollClipboard(clipboard));
    }
    void copyText(const QString& text) {
        auto contents = std::make_unique<QMimeData>();
        contents->setText(text);
        copy(std::move(contents));
    }
    void copyFile(const QString& path) {
        auto contents = std::make_unique<QMimeData>();
        contents->setUrls({QUrl::fromLocalFile(path)});
        copy(std::move(contents));
    }
    bool clipboardHolds(const QString& text) const {
        for (const ClipItem& item : clipboard.items())
            if (item.text == text) return true;
        return false;
    }
    QString bigText;
    QString settingsPath() const { return platform.root.filePath("config/Brimlet/settings.json"); }
};

// Each case builds its fixture and starts what the application does with it;
// it returns a check that holds once the application has dealt with it and
// kept the user's data.
struct HostileCase {
    const char* name;
    std::function<std::function<bool()>(HostileInputTest&)> start;
    // Work of the test itself, done before the main thread is watched.
    std::function<void(HostileInputTest&)> prepare = [](HostileInputTest&) {};
};

const HostileCase kCases[] = {
    {"a copied file list naming a FIFO",
     [](HostileInputTest& t) {
         t.copyText("wcześniejsza kopia");
         t.copyFile(t.fifo("fifo.png"));
         return std::function<bool()>([&t] {
             return !t.clipboard.isCapturing() && t.clipboard.items().size() == 1 &&
                    t.clipboardHolds("wcześniejsza kopia");
         });
     }},
    {"a saved clipboard index naming a FIFO",
     [](HostileInputTest& t) {
         const QString picture = t.file("zapisany.png", encodedImage({8, 8}, "PNG"));
         const QString folder = t.platform.paths.applicationSupportDir();
         QDir().mkpath(folder);
         QFile index(folder + "/clipboard-images.json");
         EXPECT_TRUE(index.open(QIODevice::WriteOnly));
         index.write(QString(R"([{"path":"%1","date":2},{"path":"%2","date":1}])")
                         .arg(t.fifo("zapisany-fifo.png"), picture)
                         .toUtf8());
         index.close();
         // The restore passes the FIFO by and still brings the picture back.
         t.clipboard.start();
         return std::function<bool()>([&t] {
             return t.clipboardHolds("zapisany.png") && !t.clipboardHolds("zapisany-fifo.png");
         });
     }},
    {"image data naming 40000 × 40000 pixels",
     [](HostileInputTest& t) {
         auto contents = std::make_unique<QMimeData>();
         contents->setData("image/png", pixelBomb(40000, 40000));
         contents->setText("tekst obok obrazu");
         t.copy(std::move(contents));
         return std::function<bool()>([&t] {
             // The picture is refused from its header; the text still counts.
             return !t.clipboard.isCapturing() && t.clipboardHolds("tekst obok obrazu");
         });
     }},
    {"a copied image file naming 40000 × 40000 pixels",
     [](HostileInputTest& t) {
         t.copyFile(t.file("bomba.png", pixelBomb(40000, 40000)));
         return std::function<bool()>(
             [&t] { return !t.clipboard.isCapturing() && t.clipboard.items().isEmpty(); });
     }},
    {"a 50 MB text copy",
     [](HostileInputTest& t) {
         // An emoji straddles the cut: it goes whole or not at all.
         t.copyText(t.bigText);
         return std::function<bool()>([&t] {
             if (t.clipboard.isCapturing() || t.clipboard.items().size() != 1) return false;
             const QString kept = t.clipboard.items().first().text;
             return kept.size() == ClipboardService::kMaxTextLength - 1 &&
                    !kept.back().isHighSurrogate();
         });
     },
     [](HostileInputTest& t) {
         const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
         t.bigText = QString(ClipboardService::kMaxTextLength - 1, 'a') + emoji.repeated(12500000);
     }},
    {"a player's artwork naming a FIFO",
     [](HostileInputTest& t) {
         NowPlayingService& music = NowPlayingService::shared();
         music.start();
         auto withArt = [](const QString& title, const QString& path) {
             NowPlayingItem item = playerItem(title, "", true);
             item.artUrl = QUrl::fromLocalFile(path).toString();
             return item;
         };
         showPlayers(t.platform, {withArt("A", t.fifo("art.png"))});
         // The next track's artwork still comes: the queue is not held.
         const QString cover = t.file("cover.png", encodedImage({8, 8}, "PNG", Qt::blue));
         showPlayers(t.platform, {withArt("B", cover)});
         return std::function<bool()>([&music] { return music.artwork().has_value(); });
     }},
    {"a settings file with one value that does not decode",
     [](HostileInputTest& t) {
         QDir().mkpath(QFileInfo(t.settingsPath()).absolutePath());
         QFile settings(t.settingsPath());
         EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
         settings.write(
             "{\"format\": \"brimlet-defaults-1\", \"values\": {"
             "\"notes.text\": {\"t\": \"string\", \"v\": \"moja notatka\"},"
             "\"bad\": {\"t\": \"string\", \"v\": \"\xff\"}}}");
         settings.close();
         auto defaults = std::make_shared<UserDefaults>(t.settingsPath());
         return std::function<bool()>(
             [defaults] { return defaults->stringValue("notes.text") == "moja notatka"; });
     }},
    {"a settings file that cannot be written",
     [](HostileInputTest& t) {
         QFile::remove(t.settingsPath());
         QDir().mkpath(t.settingsPath());  // a folder where the file goes
         auto defaults = std::make_shared<UserDefaults>(t.settingsPath());
         defaults->setValue("notes.text", "nie zgub mnie");
         t.platform.clock.advance(UserDefaults::kWriteDelay);
         return std::function<bool()>([defaults] {
             return defaults->problem().startsWith("Nie udało się zapisać") &&
                    defaults->stringValue("notes.text") == "nie zgub mnie";
         });
     }},
    // The largest note the settings file takes, far past what the editor
    // lays out.
    {"a 4 MB note",
     [](HostileInputTest& t) {
         t.platform.defaults.setValue("notes.text", t.bigText);
         auto view = std::make_shared<ViewHarness>("NotesWidget.qml", QSize(170, 120));
         return std::function<bool()>([&t, view] {
             return view->find("noteNotice")->isVisible() &&
                    t.platform.defaults.stringValue("notes.text").size() == t.bigText.size();
         });
     },
     [](HostileInputTest& t) {
         t.bigText = QString(4'000'000, 'n');
         ViewHarness warmUp("NotesWidget.qml", QSize(170, 120));  // the first view loads Qt Quick
     }},
};

TEST_F(HostileInputTest, NothingFreezesTheMainThreadAndNothingIsLost) {
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        clipboard.setItems({});
        c.prepare(*this);
        GuiLiveness liveness;
        const std::function<bool()> dealtWith = c.start(*this);
        EXPECT_TRUE(QTest::qWaitFor(dealtWith, 20000));
        EXPECT_LT(liveness.worstDelay(), kLivenessBound);
    }
}

// Another X client takes the clipboard and never answers a request for it.
TEST(HostileSelectionOwnerTest, ASilentOwnerGivesNothingByTheDeadline) {
    SilentSelectionOwner owner;
    ASSERT_TRUE(owner.owns());

    GuiLiveness liveness;
    std::atomic<int> result{-1};  // 1: nothing came, 0: something came
    std::thread reader([&result] {
        result = X11SelectionContents::read(QDeadlineTimer(500), 1024) == nullptr ? 1 : 0;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result >= 0; }, 10000));
    reader.join();
    EXPECT_EQ(result, 1);
    EXPECT_LT(liveness.worstDelay(), kLivenessBound);
}

// Text handed to the assistant while that client holds the clipboard: the
// copy it would mark as seen is read without stopping the main thread.
TEST(HostileSelectionOwnerTest, TheAssistantTakesAHandedTextWhileTheOwnerIsSilent) {
    FakePlatform platform;
    Platform::install(Pasteboard::createDefault());
    SilentSelectionOwner owner;
    ASSERT_TRUE(owner.owns());

    GuiLiveness liveness;
    AssistantModel& model = AssistantModel::shared();
    model.runAction("Ala ma kota.", AssistantModel::Action::Summarize);
    QTest::qWait(200);  // lets the liveness probe's events through
    EXPECT_EQ(model.text(), "Ala ma kota.");
    EXPECT_LT(liveness.worstDelay(), kLivenessBound);
}

}  // namespace
