#include <gtest/gtest.h>

#include <QObject>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "media/ArtworkFetcher.h"
#include "support/LoopbackHttpServer.h"

namespace {

// A download returns at once and answers later on this thread; its overall
// limit runs on the platform's clock.
TEST(ArtworkFetcherTest, ADownloadAnswersLaterAndGivesUpOnThePlatformsClock) {
    FakePlatform platform;
    LoopbackHttpServer server;
    server.route("/slow", {200, "part", "image/png", true});
    QObject context;
    std::optional<std::optional<QByteArray>> answer;
    ArtworkFetcher::fetchData(server.baseUrl().resolved(QUrl("/slow")), &context,
                              [&](std::optional<QByteArray> body) { answer = body; });
    EXPECT_FALSE(answer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }));
    server.send("more");
    QTest::qWait(50);
    EXPECT_FALSE(answer) << "still under way";
    platform.clock.advance(ArtworkFetcher::kLongestSeconds);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(ArtworkFetcherTest, StatusAndAddressDecideWhatComesBack) {
    FakePlatform platform;
    LoopbackHttpServer server;
    server.route("/ok", {200, "picture", "image/png"});
    server.route("/missing", {404, "error page", "text/html"});
    struct Case {
        const char* address;
        bool anyStatus;
        std::optional<QByteArray> body;
    };
    const QString base = server.baseUrl().toString();
    const Case cases[] = {
        {"/ok", false, "picture"},
        {"/missing", false, std::nullopt},
        {"/missing", true, "error page"},
    };
    QObject context;
    for (const Case& c : cases) {
        std::optional<std::optional<QByteArray>> answer;
        ArtworkFetcher::fetchData(
            QUrl(base + c.address), &context,
            [&](std::optional<QByteArray> body) { answer = body; }, c.anyStatus);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); })) << c.address;
        EXPECT_EQ(*answer, c.body) << c.address << " " << c.anyStatus;
    }
    std::optional<std::optional<QByteArray>> local;
    ArtworkFetcher::fetchData(QUrl("file:///etc/hostname"), &context,
                              [&](std::optional<QByteArray> body) { local = body; });
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(*local, std::nullopt) << "only http and https";
}

}  // namespace
