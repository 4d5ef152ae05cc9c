#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>

#include "core/NotchState.h"
#include "fakes/FakeFolderChooser.h"
#include "fakes/FakePlatform.h"
#include "fakes/FaultyFileOperations.h"
#include "platform/Platform.h"
#include "send/DropChooserModel.h"
#include "send/SendStore.h"
#include "send/TrayStore.h"
#include "send/TrayViewModel.h"
#include "support/GuiLiveness.h"

namespace {

using namespace std::chrono_literals;

// The file calls of a hung network mount: a look at anything under `mount`
// waits until the test lets it go (or 20 s at most).
class HungMount : public FaultyFileOperations {
public:
    explicit HungMount(QString mount) : m_mount(QFile::encodeName(mount)) {}
    int stat(const char* path, struct stat* st) override {
        if (QByteArray(path).startsWith(m_mount)) {
            offMainThread = QThread::currentThread() != QCoreApplication::instance()->thread();
            ++held;
            m_released.wait_for(20s);
        }
        return FaultyFileOperations::stat(path, st);
    }
    void release() { m_release.set_value(); }

    std::atomic<int> held{0};
    std::atomic<bool> offMainThread{false};

private:
    QByteArray m_mount;
    std::promise<void> m_release;
    std::shared_future<void> m_released{m_release.get_future().share()};
};

class HungFileChecksTest : public ::testing::Test {
protected:
    static constexpr auto kHeld = 2500ms;
    static constexpr auto kLivenessBound = 1500ms;

    void SetUp() override {
        auto files = std::make_unique<HungMount>(mount.path());
        hung = files.get();
        Platform::install<FileOperations>(std::move(files));
        auto chooser = std::make_unique<FakeFolderChooser>();
        folderChooser = chooser.get();
        Platform::install<FolderChooser>(std::move(chooser));
        ASSERT_TRUE(QDir().mkpath(mount.filePath("Projekty")));
        state.setIsExpanded(true);
        state.setFileDrag(true);
    }
    void TearDown() override {
        if (!released) hung->release();
        SendStore::shared().drain();
        TrayStore::shared().drain();
        QCoreApplication::processEvents();
        SendStore::shared().setDestinations({});
        TrayStore::shared().clear();
    }
    // Holds the check a while, with the main thread handling events, and
    // tells whether it kept answering.
    bool staysLiveWhileHeld() {
        if (!QTest::qWaitFor([&] { return hung->held > 0; }, 5000)) return false;
        GuiLiveness liveness;
        QTest::qWait(int(kHeld.count()));
        EXPECT_TRUE(hung->offMainThread);
        return liveness.worstDelay() < kLivenessBound;
    }
    void release() {
        released = true;
        hung->release();
        SendStore::shared().drain();
        TrayStore::shared().drain();
        QCoreApplication::processEvents();
    }
    QUrl onMount(const QString& name) const { return QUrl::fromLocalFile(mount.filePath(name)); }

    FakePlatform platform;
    QTemporaryDir mount;
    HungMount* hung = nullptr;
    FakeFolderChooser* folderChooser = nullptr;
    bool released = false;
    NotchState state{NotchState::Geometry{}};
};

// A folder on the shelf shows as a file until it is known to be a folder.
TEST_F(HungFileChecksTest, TheShelfShowsItsFilesWhileTheirCheckHangs) {
    TrayViewModel model;
    TrayStore::shared().add({onMount("Projekty")});
    const QVariantList items = model.items();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toMap()["name"], "Projekty");
    EXPECT_EQ(items[0].toMap()["folder"], false);
    EXPECT_TRUE(staysLiveWhileHeld());
    QSignalSpy changed(&model, &TrayViewModel::itemsChanged);
    release();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(model.items()[0].toMap()["folder"], true);
}

// The chooser stays up while the check runs; a folder becomes a destination
// once the check answers.
TEST_F(HungFileChecksTest, AFolderDroppedOnANewPlaceIsAddedOnceItsCheckAnswers) {
    DropChooserModel chooser;
    chooser.setNotchState(&state);
    chooser.dropOnNewPlace({onMount("Projekty")});
    EXPECT_TRUE(state.sendChoosing());
    EXPECT_TRUE(staysLiveWhileHeld());
    EXPECT_TRUE(SendStore::shared().destinations().isEmpty());
    release();
    ASSERT_EQ(SendStore::shared().destinations().size(), 1);
    EXPECT_EQ(SendStore::shared().destinations().first().path, mount.filePath("Projekty"));
    EXPECT_FALSE(state.sendChoosing());
    EXPECT_TRUE(folderChooser->panels.isEmpty());
}

// The folder chosen in the panel is looked at off the main thread, and
// becomes a destination once the look answers.
TEST_F(HungFileChecksTest, AChosenFolderIsAddedOnceItsCheckAnswers) {
    std::optional<std::optional<QUuid>> answer;
    SendStore::shared().chooseFolder(std::nullopt, [&](std::optional<QUuid> id) { answer = id; });
    ASSERT_EQ(folderChooser->panels.size(), 1);
    folderChooser->panels.first()->confirm(onMount("Projekty"));
    EXPECT_TRUE(staysLiveWhileHeld());
    EXPECT_FALSE(answer);
    release();
    ASSERT_EQ(SendStore::shared().destinations().size(), 1);
    EXPECT_EQ(answer, SendStore::shared().destinations().first().id);
}

// A check that does not answer in time asks for a folder, as for a file; its
// late answer changes nothing.
TEST_F(HungFileChecksTest, ADropWhoseCheckNeverAnswersAsksForAFolder) {
    DropChooserModel chooser;
    chooser.setNotchState(&state);
    chooser.dropOnNewPlace({onMount("Projekty")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return hung->held > 0; }, 5000));
    platform.clock.advance(SendStore::kCheckDeadline + SendStore::kNewFolderDelay);
    ASSERT_EQ(folderChooser->panels.size(), 1);
    EXPECT_TRUE(state.sendChoosing());
    release();
    EXPECT_TRUE(SendStore::shared().destinations().isEmpty());
    folderChooser->panels.first()->cancel();
    EXPECT_FALSE(state.sendChoosing());
}

}  // namespace
