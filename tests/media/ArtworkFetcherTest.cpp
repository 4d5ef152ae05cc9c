/*
 * Drives ArtworkFetcher against a loopback HTTP server and a clock that the test moves by hand.
 * Each download gets a callback that fills an optional, and the test keeps the event loop turning
 * until it is set, because server, download and callback need this thread's events. The cases
 * settle when an answer comes, which status and address give a body, and which failures count as
 * transport errors.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "media/ArtworkFetcher.h"
#include "platform/BoundedReply.h"
#include "support/LoopbackHttpServer.h"

namespace {

// A download returns at once and answers later on this thread; its overall
// limit runs on the platform's clock.
TEST(ArtworkFetcherTest, ADownloadAnswersLaterAndGivesUpOnThePlatformsClock) {
    FakePlatform platform;
    LoopbackHttpServer server;
    server.route("/slow", {200, "part", "image/png", true});
    QObject context;
    // The outer optional is empty until the callback runs, the inner one when the callback brings
    // no body. A single layer could not tell a failed download from one still under way.
    std::optional<std::optional<QByteArray>> answer;
    ArtworkFetcher::fetchData(server.baseUrl().resolved(QUrl("/slow")), &context,
                              [&](std::optional<QByteArray> body) { answer = body; });
    EXPECT_FALSE(answer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }));
    server.send("more");
    QTest::qWait(50);
    EXPECT_FALSE(answer) << "still under way";
    // Moving the fake clock reaches the limit without a real wait. The bytes that came before it
    // are not handed over: the answer has no body.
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
    // The 404 address stands here twice: its page is withheld by default and comes through once
    // anyStatus is set.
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
    // Checked without turning the event loop, so a refused address has to be answered before
    // fetchData returns.
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(*local, std::nullopt) << "only http and https";
}

// Only a connection that failed on the way may go otherwise at another try;
// what a server answered, a body cut off for its size and a redirect chain
// too long would come back the same.
TEST(ArtworkFetcherTest, OnlyAFailedConnectionIsWorthAnotherTry) {
    FakePlatform platform;
    LoopbackHttpServer server;
    // One byte over the cap, the smallest body that must be refused.
    const QByteArray tooLarge(ArtworkFetcher::kMaxBytes + 1, 'x');
    server.route("/ok", {200, "picture", "image/png"});
    server.route("/missing", {404, "error page", "text/html"});
    server.route("/large", {200, tooLarge, "image/png"});
    server.route("/stream", {200, tooLarge, "image/png", true});
    server.route("/slow", {200, "part", "image/png", true});
    // Makes a chain one redirect longer than allowed. With a cap of 3, /hop1 to /hop4 would each
    // redirect, four in all, and the last would point at /hop5, which has no route.
    for (int hop = 1; hop <= BoundedReply::kMaxRedirects + 1; ++hop)
        server.route(QString("/hop%1").arg(hop),
                     {302, "", "text/html", false, "/hop" + QByteArray::number(hop + 1)});
    server.route("/dropped", {200, "0123456789", "image/png", false, {}, true});
    const QString base = server.baseUrl().toString();
    struct Case {
        QString address;
        bool tryAgain;
    } cases[] = {
        {base + "/ok", false},     {base + "/missing", false},
        {base + "/large", false},   // announced past the cap
        {base + "/stream", false},  // past the cap as it came, with no length said
        {base + "/hop1", false},   {base + "/slow", true},  // given up on after the time limit
        {base + "/dropped", true},
    };
    QObject context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // Without this, requests left from earlier rows would let the clock jump before the /slow
        // request has reached the server.
        server.requests.clear();
        std::optional<ArtworkFetcher::Fetched> answer;
        ArtworkFetcher::fetch(QUrl(c.address), &context,
                              [&](ArtworkFetcher::Fetched fetched) { answer = fetched; });
        // The condition also does work: for /slow it moves the clock on each poll after the
        // request has arrived, until the answer is there.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (c.address.endsWith("/slow") && !server.requests.isEmpty())
                platform.clock.advance(ArtworkFetcher::kLongestSeconds);
            return answer.has_value();
        }));
        // Both fields are checked because a missing body alone does not say why: /missing and
        // /dropped both lack one, yet only /dropped is a transport error.
        EXPECT_EQ(answer->transportError, c.tryAgain);
        EXPECT_EQ(answer->body.has_value(), c.address.endsWith("/ok"));
    }
}

}  // namespace
