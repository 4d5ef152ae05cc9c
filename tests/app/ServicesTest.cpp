/*
 * Checks how text sent through the platform's services reaches the translation card, the assistant
 * and the notch windows. The fixture builds a window for each of two screens and registers the
 * provider before a test sends anything. A request is only queued when it arrives, so the event
 * loop has to run once before its effect can be seen. Results are read from the shared
 * QuickTranslation and AssistantModel objects and from the two controllers.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/AppDelegate.h"
#include "assistant/AssistantModel.h"
#include "assistant/QuickTranslation.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchWindowController.h"

namespace {

const QRectF kSecond(1512, 0, 1920, 1080);

// Two screens, the mouse on the second, the entries published.
class ServicesTest : public ::testing::Test {
protected:
    FakePlatform platform;
    // Declared after platform, so it is built once the fakes exist and destroyed before them.
    AppDelegate delegate;

    void SetUp() override {
        platform.screens.setScreens(
            {FakeScreens::plainScreen(1), FakeScreens::plainScreen(2, kSecond.topLeft())});
        platform.mouse.moveTo(kSecond.center());
        delegate.rebuildWindows();
        delegate.becomeServicesProvider();
    }

    NotchWindowController& controller(int screen) { return *delegate.controllers()[screen]; }

    // The request runs once the current event is done.
    void send(const char* message, const QString& text) {
        platform.services.send(message, text);
        QCoreApplication::processEvents();
    }
};

TEST_F(ServicesTest, EntriesArePublishedOnce) {
    EXPECT_TRUE(platform.services.published);
}

TEST_F(ServicesTest, TranslateShowsTheCardWithoutOpeningTheNotch) {
    // Sent without the send() helper, which would already have run the event loop before the next
    // check.
    platform.services.send("translateInNotch", "  Good morning, how are you?\n");
    EXPECT_FALSE(QuickTranslation::shared().visible());  // not before the event is done
    QCoreApplication::processEvents();

    EXPECT_TRUE(QuickTranslation::shared().visible());
    EXPECT_EQ(QuickTranslation::shared().source(), "Good morning, how are you?");
    EXPECT_FALSE(controller(0).isExpanded());
    EXPECT_FALSE(controller(1).isExpanded());
}

TEST_F(ServicesTest, SummariseOpensTheAssistantUnderTheMouseForFifteenSeconds) {
    send("summarizeInNotch", "\tA long report about the quarter.  ");

    EXPECT_EQ(AssistantModel::shared().text(), "A long report about the quarter.");
    EXPECT_EQ(AssistantModel::shared().lastAction(), AssistantModel::Action::Summarize);
    EXPECT_FALSE(controller(0).isExpanded());
    NotchState& state = controller(1).state();
    EXPECT_TRUE(state.isExpanded());
    EXPECT_EQ(state.tab(), NotchTab::Tab::Ai);
    EXPECT_EQ(state.holdOpenUntil(), platform.clock.now().addSecs(15));
}

TEST_F(ServicesTest, BlankOrUnknownRequestsDoNothing) {
    // Trimming leaves nothing of this text, so it must not even become a request: request() stays
    // empty.
    send("translateInNotch", " \n\t ");
    send("summarizeInNotch", "\n\n");
    send("shoutInNotch", "Hello there");

    EXPECT_FALSE(QuickTranslation::shared().visible());
    EXPECT_EQ(QuickTranslation::shared().request(), std::nullopt);
    EXPECT_TRUE(AssistantModel::shared().text().isEmpty());
    EXPECT_FALSE(controller(1).isExpanded());
}

TEST(Services, SummariseWithoutScreensStillReachesTheAssistant) {
    FakePlatform platform;
    platform.screens.setScreens({});
    AppDelegate delegate;
    delegate.rebuildWindows();
    // Called directly with no controller to open, so the assistant's text must not depend on
    // finding one.
    delegate.runService(AssistantModel::Action::Summarize, "Tekst do streszczenia");
    EXPECT_EQ(AssistantModel::shared().text(), "Tekst do streszczenia");
}

}  // namespace
