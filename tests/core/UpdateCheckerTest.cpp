/*
 * Points the shared checker at a loopback server through the `updateFeedURL` default, starts a
 * quiet check and follows its state until the answer has been judged. A `FakePlatform` stands
 * behind each test that runs a check, holding the defaults and recording opened pages. The feed
 * address must be stored before `checkQuietly()`, and the event loop must run before an answer can
 * arrive.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "core/UpdateChecker.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackHttpServer.h"

namespace {

using State = UpdateChecker::State;

struct FeedCase {
    const char* name;
    LoopbackHttpServer::Response response;
    State expected;
    QString version;
};

void PrintTo(const FeedCase& c, std::ostream* os) {
    *os << c.name;
}

class UpdateFeedTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(UpdateFeedTest, EveryCheckEndsInAFinalState) {
    const FeedCase& c = GetParam();
    FakePlatform platform;
    QCoreApplication::setApplicationVersion("1.4.0");
    LoopbackHttpServer server;
    server.route("/feed.json", c.response);
    platform.defaults.setValue("updateFeedURL", server.baseUrl().toString() + "/feed.json");
    UpdateChecker& checker = UpdateChecker::shared();

    checker.checkQuietly();
    // Read before the event loop runs again, so the state has to change inside `checkQuietly()`
    // itself.
    EXPECT_EQ(checker.state(), State::Checking);
    checker.checkQuietly();  // a second check while one runs does nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.state() != State::Checking; }, 10000));
    EXPECT_EQ(checker.state(), c.expected);
    EXPECT_EQ(checker.availableVersion(), c.version);
    // One request after two calls proves that the second call was dropped, not queued.
    EXPECT_EQ(server.requests.size(), 1);
}

// The running version is 1.4.0. "1.10.0" is newer because 10 > 4, though as text it would sort
// first, and "1.4" counts as the same version. A bad status, a body that is not JSON or a missing
// version all end in `Failed` with no version.
INSTANTIATE_TEST_SUITE_P(
    Feeds, UpdateFeedTest,
    ::testing::Values(FeedCase{"Newer",
                               {200, R"({"version":"1.10.0","url":"https://example.org/r"})"},
                               State::Available,
                               "1.10.0"},
                      FeedCase{"Same", {200, R"({"version":"1.4"})"}, State::UpToDate, {}},
                      FeedCase{"Older", {200, R"({"version":"1.3.9"})"}, State::UpToDate, {}},
                      FeedCase{"ServerError", {500, "{}"}, State::Failed, {}},
                      FeedCase{"NotJson", {200, "<html>"}, State::Failed, {}},
                      FeedCase{"NoVersion", {200, R"({"name":"Brimlet"})"}, State::Failed, {}},
                      FeedCase{"Oversized", {200, QByteArray(200 * 1024, ' ')}, State::Failed, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateChecker, WithoutAWebFeedNothingIsFetchedAndTheStateSaysSo) {
    FakePlatform platform;
    LoopbackHttpServer server;
    // The last address is the live server's own without its scheme, so a checker that filled in a
    // scheme would reach the server and be counted.
    for (const QString& feed : {QString(), QString("file:///etc/passwd"), QString("not a url"),
                                server.baseUrl().toString(QUrl::RemoveScheme) + "/feed.json"}) {
        platform.defaults.setValue("updateFeedURL", feed);
        UpdateChecker::shared().checkQuietly();
        EXPECT_EQ(UpdateChecker::shared().state(), State::NoFeed) << feed.toStdString();
    }
    // Gives work already queued a turn, so that a request started by mistake has a chance to show
    // up in the count.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(UpdateChecker, InstallOpensTheReleasePageOfTheFoundVersion) {
    FakePlatform platform;
    LoopbackHttpServer server;
    // This test sets no application version; 99.0 is also above the 1.4.0 that the feed cases set.
    server.route("/feed.json", {200, R"({"version":"99.0","url":"https://example.org/r"})"});
    platform.defaults.setValue("updateFeedURL", server.baseUrl().toString() + "/feed.json");
    UpdateChecker& checker = UpdateChecker::shared();
    checker.install();  // nothing found yet
    EXPECT_TRUE(platform.workspace.openedUrls.isEmpty());

    checker.checkQuietly();
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.state() == State::Available; }, 10000));
    checker.install();
    EXPECT_EQ(platform.workspace.openedUrls, QList<QUrl>{QUrl("https://example.org/r")});
}

// Parts are compared from the left: 10 beats 9 before the 3 is looked at. A missing part counts as
// zero, so 1.2.0 equals 1.2, and an equal version is not newer.
TEST(UpdateChecker, VersionsCompareByNumber) {
    EXPECT_TRUE(UpdateChecker::isNewer("1.10", "1.9.3"));
    EXPECT_FALSE(UpdateChecker::isNewer("1.2.0", "1.2"));
    EXPECT_TRUE(UpdateChecker::isNewer("0.1", "0"));
}

}  // namespace
