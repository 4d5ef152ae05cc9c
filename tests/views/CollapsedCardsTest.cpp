/*
 * Drives the collapsed notch from the service side and reads the outcome back from the QML items,
 * found by object name. Each test hands data to a shared service, the activity centre or the
 * privacy monitor, lets pending events run so that the scene catches up, and then checks item
 * properties. The fixture owns the fake platform, the notch state and the loaded scene.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "activities/ActivityCenter.h"
#include "activities/PrivacyMonitor.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"

namespace {

// The collapsed notch of a notched screen, showing what the services hand it.
class CollapsedCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fields are built before SetUp runs, so the scene is already loaded and sees this as a
        // change of setting.
        platform.defaults.setValue("holidays", false);
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    }
    void show(const Activity& activity) {
        ActivityCenter::shared().show(activity, 5);
        QCoreApplication::processEvents();
    }

    // The order matters: the view holds a pointer to the state, and reverse destruction takes the
    // view down first.
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    ViewHarness view{
        "NotchRootView.qml", QSize(1200, 260), {{"notchState", QVariant::fromValue(&state)}}};
};

TEST_F(CollapsedCardsTest, HeadphonesShowTheirCardWithTheirLevels) {
    Activity card("airpods.pro", "AirPods Pro", QString::fromUtf8("Połączono"), Qt::blue);
    HeadphoneInfo info;
    info.name = "AirPods Pro";
    info.model = HeadphoneModel::airpodsPro;
    info.left = info.right = 80;
    info.chargingCase = 40;
    card.headphones = info;
    show(card);
    ASSERT_NE(view.find("deviceSymbol"), nullptr);
    EXPECT_EQ(view.find("deviceSymbol")->property("symbolName").toString(), "airpods.pro");
    EXPECT_NE(view.find("airpodpro.left"), nullptr);
    EXPECT_TRUE(view.find("caseGroup")->isVisible());
}

TEST_F(CollapsedCardsTest, AScreenshotShowsItsCard) {
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    Activity card("camera.viewfinder", "Zrzut.png", "", Qt::white);
    card.screenshot = ScreenshotItem{QUrl::fromLocalFile("/tmp/Zrzut.png"), image};
    show(card);
    ASSERT_NE(view.find("thumbnail"), nullptr);
    // The 800 by 500 picture is scaled to a height of 64: 800 * 64 / 500 = 102.4.
    EXPECT_EQ(view.find("thumbnail")->property("pictureSize").toSizeF(), QSizeF(102.4, 64));
}

TEST_F(CollapsedCardsTest, RecordingShowsThePrivacyPill) {
    platform.audioInput.setRecording({RecordingProcess{4321, {}, "org.example.Chat"}});
    // The spy must be connected before start(), and wait() needs a poll that ends after it is
    // called.
    QSignalSpy polled(&PrivacyMonitor::shared(), &PrivacyMonitor::polled);
    PrivacyMonitor::shared().start();
    ASSERT_TRUE(polled.wait(5000));
    QCoreApplication::processEvents();
    ASSERT_NE(view.find("names"), nullptr);
    // The label is the last part of "org.example.Chat".
    EXPECT_EQ(view.find("names")->property("text").toString(), "Chat");
    EXPECT_EQ(view.find("housingSpacer")->width(), 185);
}

}  // namespace
