/*
 * Checks the pill's name text and its QML view on top of the shared monitor. A test sets what
 * records or films through the fakes, calls poll() so that the monitor has read it, and then loads
 * the view and looks its items up by name to compare texts, colours and positions. Tests that mute
 * do so with the view already loaded, which shows that it follows the monitor. The layout tests
 * vary the view's size and the notch state.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "activities/PrivacyPillModel.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "support/PopupTexts.h"
#include "support/PressProbe.h"
#include "support/ViewHarness.h"

namespace {

TEST(PrivacyPillNames, OneNameAloneSeveralJoined) {
    using App = PrivacyMonitor::App;
    EXPECT_EQ(PrivacyPillModel::appNames({App{"a", "Chat", {}}}), "Chat");
    EXPECT_EQ(PrivacyPillModel::appNames(
                  {App{"a", "Chat", {}}, App{"b", "Rec", {}}, App{"c", "Call", {}}}),
              "Chat, Rec, Call");
}

// The pill over the shared monitor, fed by the fake sound server and cameras.
class PrivacyPillTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each application is named after the last piece of its id, so "org.example.Chat" becomes
        // "Chat".
        for (const char* id : {"org.example.Chat", "org.example.Rec", "org.example.Call"})
            platform.applications.install({id, QString(id).section('.', -1), icon(id)});
        // Has no icon, so that the number of icons can differ from the number of names.
        platform.applications.install({"org.example.Quiet", "Quiet", {}});
        platform.audioInput.setInput(InputDeviceState{true, true, false, true, 1.0f});
    }
    // Writes a real picture, because an application gives its icon as a file path.
    QString icon(const QString& id) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString path = platform.root.filePath(id + ".png");
        image.save(path);
        return path;
    }
    void record(const QStringList& ids) {
        QList<RecordingProcess> processes;
        qint64 pid = 1000;
        // The pids count up from 1000 without ancestors, so these processes are matched to
        // applications by id.
        for (const QString& id : ids) processes.append({pid++, {}, id});
        platform.audioInput.setRecording(processes);
    }
    // Starts the monitor, or lets it read what the test changed, and waits
    // for the readings.
    void poll() {
        QSignalSpy polled(&PrivacyMonitor::shared(), &PrivacyMonitor::polled);
        // Only the first call starts the monitor. Later calls rely on a change made just before
        // them, as nothing else would bring a reading.
        if (!started) PrivacyMonitor::shared().start();
        started = true;
        ASSERT_TRUE(polled.wait(5000));
    }
    // A null state gives the layout without a notch. The positions expected in the tests rest on
    // the default width of 360.
    std::unique_ptr<ViewHarness> load(QSize size = {360, 32}, NotchState* state = nullptr) {
        auto view = std::make_unique<ViewHarness>(
            "PrivacyPill.qml", size, QVariantMap{{"notchState", QVariant::fromValue(state)}});
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        return view;
    }
    QString text(ViewHarness& view, const char* name) {
        return view.find(name)->property("text").toString();
    }
    int iconCount(ViewHarness& view) { return view.find("icons")->property("count").toInt(); }

    FakePlatform platform;
    bool started = false;
};

TEST_F(PrivacyPillTest, RecordingApplicationsWithUpToTwoIconsAndTheMuteButton) {
    record({"org.example.Chat", "org.example.Rec", "org.example.Call"});
    poll();
    auto view = load();
    EXPECT_EQ(text(*view, "names"), "Chat, Rec, Call");
    // The names list all three applications, while the icons stop at two.
    EXPECT_EQ(iconCount(*view), 2);
    EXPECT_EQ(view->find("dot")->property("color").value<QColor>(), SystemColors::orange());
    EXPECT_TRUE(view->find("muteButton")->isVisible());
    EXPECT_FALSE(view->find("cameraSymbol")->isVisible());
    EXPECT_EQ(view->find("muteSymbol")->property("symbolName").toString(), "mic.fill");
}

TEST_F(PrivacyPillTest, ApplicationWithoutIconShowsOnlyItsName) {
    record({"org.example.Quiet"});
    poll();
    auto view = load();
    EXPECT_EQ(text(*view, "names"), "Quiet");
    EXPECT_EQ(iconCount(*view), 0);
}

TEST_F(PrivacyPillTest, CameraAloneShowsKameraAndTheCameraSymbol) {
    platform.cameras.setUsers({4242});
    poll();
    auto view = load();
    // The camera's users are known by pid only, so a fixed word takes the place of an
    // application's name.
    EXPECT_EQ(text(*view, "names"), "Kamera");
    EXPECT_EQ(view->find("dot")->property("color").value<QColor>(), SystemColors::green());
    EXPECT_TRUE(view->find("cameraSymbol")->isVisible());
    EXPECT_FALSE(view->find("muteButton")->isVisible());
}

TEST_F(PrivacyPillTest, MutingTurnsTheDotAndTheButtonRed) {
    record({"org.example.Chat"});
    platform.cameras.setUsers({4242});
    poll();
    auto view = load();
    QQuickItem* camera = view->find("cameraSymbol");
    QQuickItem* mute = view->find("muteButton");
    // The camera symbol stands left of the mute button with a gap of 8, less half a pixel for
    // rounding: if it ended at 300, the button would have to start beyond 307.5.
    EXPECT_LT(camera->mapToScene({}).x() + camera->width() + 8 - 0.5, mute->mapToScene({}).x());

    QSignalSpy muted(&PrivacyMonitor::shared(), &PrivacyMonitor::micMutedChanged);
    // A second model without a notch state does the toggling; the loaded view follows because both
    // work on the shared monitor.
    PrivacyPillModel(nullptr).toggleMicMute();
    ASSERT_TRUE(muted.wait(5000));
    // The camera is still on, so red for a muted microphone takes precedence over the camera's
    // green.
    EXPECT_EQ(view->find("dot")->property("color").value<QColor>(), SystemColors::red());
    EXPECT_EQ(view->find("muteSymbol")->property("symbolName").toString(), "mic.slash.fill");
    EXPECT_EQ(view->find("muteSymbol")->property("color").value<QColor>(), SystemColors::red());
    EXPECT_EQ(text(*view, "names"), "Chat");  // still listed while it records

    SteppedAnimations clock;
    EXPECT_NEAR(heldLabelOpacity(mute, clock), 0.85, 0.01) << "the theme's press";
}

// A click before the help appeared: the help says what the next click does.
TEST_F(PrivacyPillTest, TheMuteButtonsHelpFollowsTheClick) {
    record({"org.example.Chat"});
    poll();
    auto view = load();
    QQuickItem* mute = view->find("muteButton");
    // Has to exist before the click, which may bring the change at once.
    QSignalSpy muted(&PrivacyMonitor::shared(), &PrivacyMonitor::micMutedChanged);
    pointAndClick(mute);
    // The click's own event processing may already have brought the change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return muted.count() > 0; }, 5000));
    // The microphone is muted now, so the help offers to turn it on.
    EXPECT_TRUE(popupTextsBecome(mute->window(), {"Włącz mikrofon"}))
        << shownPopupTexts(mute->window()).join(", ").toStdString();
}

TEST_F(PrivacyPillTest, LongNamesFitOnOneLine) {
    record({"org.example.Chat", "org.example.Rec", "org.example.Call", "org.example.Quiet"});
    poll();
    // Four names in a view 150 wide cannot all fit, which forces the text to be cut short.
    auto view = load({150, 32});
    QQuickItem* names = view->find("names");
    EXPECT_TRUE(names->property("truncated").toBool());
    // Compared in scene coordinates, since the two items may have different parents; half a pixel
    // is left for rounding.
    EXPECT_LE(names->mapToScene({names->width(), 0}).x(),
              view->find("leftGroup")->mapToScene({view->find("leftGroup")->width(), 0}).x() + 0.5);
}

TEST_F(PrivacyPillTest, WithoutANotchTheRightGroupTakesOnlyItsWidth) {
    record({"org.example.Chat"});
    poll();
    auto view = load();
    EXPECT_FALSE(view->find("housingSpacer")->isVisible());
    QQuickItem* right = view->find("rightGroup");
    EXPECT_EQ(right->width(), 24);  // the mute button alone
    // The group ends 14 before the view's edge, at 346.
    EXPECT_EQ(right->mapToScene({right->width(), 0}).x(), 360 - 14);
}

TEST_F(PrivacyPillTest, OnANotchedScreenTheSidesShareTheRoomBesideTheHousing) {
    record({"org.example.Chat"});
    poll();
    // Declared before the view, so it is destroyed after it; the view holds a plain pointer to it.
    NotchState state(NotchState::Geometry{QSizeF(180, 32), true});
    auto view = load({400, 32}, &state);
    QQuickItem* spacer = view->find("housingSpacer");
    EXPECT_TRUE(spacer->isVisible());
    EXPECT_EQ(spacer->width(), 180);
    // The left side holds an icon and a name, the right only a button. Equal widths keep the
    // spacer centred, where the housing is.
    EXPECT_EQ(view->find("leftGroup")->width(), view->find("rightGroup")->width());
}

}  // namespace
