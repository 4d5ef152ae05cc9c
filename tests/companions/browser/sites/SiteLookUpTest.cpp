#include <gtest/gtest.h>

#include <QTest>

#include "companions/browser/SiteColors.h"
#include "companions/browser/sites/SiteFetcher.h"
#include "fakes/FakePlatform.h"
#include "support/EncodedImage.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtPrinters.h"

namespace {

using Answer = SiteFetcher::Answer;
using Response = LoopbackHttpServer::Response;

const QHostAddress kLoopback(QHostAddress::LocalHost);

// A loopback server that stands for the web sites "shop.test" and
// "cdn.test"; other names resolve to addresses that must be refused.
class SiteLookUpTest : public ::testing::Test {
protected:
    SiteLookUpTest() {
        platform.resolver.addresses.insert("shop.test", {kLoopback});
        platform.resolver.addresses.insert("cdn.test", {kLoopback});
        platform.resolver.addresses.insert("intranet.test", {QHostAddress("192.168.1.10")});
        platform.resolver.addresses.insert(
            "mixed.test", {QHostAddress("93.184.216.34"), QHostAddress("10.1.2.3")});
        fetcher.setPolicy({.allowHttp = true, .trustedAddresses = {kLoopback}});
    }

    QString site(const QString& path = "/", const QString& host = "shop.test") const {
        return QString("http://%1:%2%3").arg(host).arg(server.port()).arg(path);
    }

    std::optional<Answer> load(const QString& url, qint64 maxBytes = 1000) {
        std::optional<Answer> answer;
        bool done = false;
        fetcher.load(QUrl(url), maxBytes, platform.clock.uptime() + 20, &context,
                     [&](std::optional<Answer> a) {
                         answer = std::move(a);
                         done = true;
                     });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << url.toStdString();
        return answer;
    }

    SiteColors::LookUpResult lookUp() {
        std::optional<SiteColors::LookUpResult> result;
        SiteColors::lookUpSite(QUrl(site()), fetcher, &context,
                               [&](SiteColors::LookUpResult r) { result = std::move(r); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result.value_or(SiteColors::LookUpResult{});
    }

    QStringList paths() const {
        QStringList list;
        for (const auto& request : server.requests) list.append(request.url.toString());
        return list;
    }

    static Response html(const QByteArray& body, int status = 200) {
        return {status, body, "text/html"};
    }
    static Response png(QColor fill) {
        return {200, encodedImage({16, 16}, "PNG", fill), "image/png"};
    }

    FakePlatform platform;
    LoopbackHttpServer server;
    SiteFetcher fetcher;
    QObject context;
};

TEST_F(SiteLookUpTest, RequestsGoToTheCheckedAddressUnderTheSiteName) {
    server.route("/", html("hello"));
    const auto answer = load(site());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "hello");
    EXPECT_FALSE(answer->cut);
    EXPECT_EQ(answer->finalUrl, QUrl(site()));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].headers.value("host"),
              QString("shop.test:%1").arg(server.port()).toLatin1());
    EXPECT_TRUE(server.requests[0].headers.value("user-agent").startsWith("Mozilla/5.0"));
    EXPECT_FALSE(server.requests[0].headers.contains("cookie"));
}

TEST_F(SiteLookUpTest, ABodyIsCutAtTheCapAndAnErrorStatusStillAnswers) {
    server.route("/big", html(QByteArray(5000, 'x')));
    server.route("/exact", html(QByteArray(1000, 'y')));
    server.route("/gone", html("gone", 410));
    const auto big = load(site("/big"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->body.size(), 1000);
    EXPECT_TRUE(big->cut);
    const auto exact = load(site("/exact"));
    ASSERT_TRUE(exact);
    EXPECT_FALSE(exact->cut);
    const auto gone = load(site("/gone"));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 410);
    EXPECT_EQ(gone->body, "gone");
}

TEST_F(SiteLookUpTest, RedirectsAreFollowedAFewTimesAndCheckedEachTime) {
    server.route("/moved", {301, "", "text/html", false, "/here"});
    server.route("/here", html("arrived"));
    const auto answer = load(site("/moved"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "arrived");
    EXPECT_EQ(answer->finalUrl, QUrl(site("/here")));

    server.requests.clear();
    server.route("/loop", {302, "", "text/html", false, "/loop"});
    EXPECT_FALSE(load(site("/loop")));
    EXPECT_EQ(server.requests.size(), 6);  // the first and five redirects

    for (const QByteArray& target :
         {QByteArray("http://intranet.test/"), QByteArray("http://127.0.0.1/"),
          QByteArray("http://localhost/"), QByteArray("file:///etc/passwd")}) {
        server.requests.clear();
        server.route("/away", {302, "", "text/html", false, target});
        EXPECT_FALSE(load(site("/away"))) << target.toStdString();
        EXPECT_EQ(server.requests.size(), 1);
    }
}

TEST_F(SiteLookUpTest, AddressesOutsideThePublicWebAreNeverAsked) {
    server.route("/", html("secret"));
    const QString port = QString::number(server.port());
    const QStringList refused = {
        "http://127.0.0.1:" + port + "/",  // an address literal, even a trusted one
        "http://[::1]:" + port + "/",
        "http://127.1:" + port + "/",  // an address in another spelling
        "http://localhost:" + port + "/",     "http://shop.localhost:" + port + "/",
        "http://router:" + port + "/",  // a single label
        "http://intranet.test:" + port + "/",
        "http://mixed.test:" + port + "/",  // one private address is enough
        "http://unknown.test:" + port + "/",  "http://user:secret@shop.test:" + port + "/",
        "ftp://shop.test:" + port + "/",      "file:///etc/passwd",
    };
    for (const QString& url : refused) EXPECT_FALSE(load(url)) << url.toStdString();
    EXPECT_TRUE(server.requests.isEmpty());

    // Plain http only where the policy allows it, as in tests.
    fetcher.setPolicy({.trustedAddresses = {kLoopback}});
    EXPECT_FALSE(load(site()));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(SiteLookUpTest, NonPublicAddressRanges) {
    for (const char* text :
         {"127.0.0.1", "10.2.3.4", "172.16.0.1", "172.31.255.255", "192.168.0.1", "169.254.1.1",
          "100.64.0.1", "0.0.0.0", "224.0.0.1", "255.255.255.255", "::1", "::", "fe80::1",
          "fd00::1", "ff02::1", "::ffff:10.0.0.1", "::ffff:127.0.0.1"})
        EXPECT_TRUE(SiteFetcher::isNonPublicAddress(QHostAddress(QString(text)))) << text;
    for (const char* text :
         {"93.184.216.34", "172.32.0.1", "8.8.8.8", "2606:4700::1111", "::ffff:8.8.8.8"})
        EXPECT_FALSE(SiteFetcher::isNonPublicAddress(QHostAddress(QString(text)))) << text;
}

TEST_F(SiteLookUpTest, ASlowAnswerEndsAtTheRequestTimeOut) {
    server.route("/slow", {200, "<html>", "text/html", true});
    std::optional<Answer> answer = Answer{};
    bool done = false;
    fetcher.load(QUrl(site("/slow")), 1000, platform.clock.uptime() + 20, &context,
                 [&](std::optional<Answer> a) {
                     answer = std::move(a);
                     done = true;
                 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 10000));
    platform.clock.advance(5.9);
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    platform.clock.advance(0.2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(answer);
    server.finish();
}

TEST_F(SiteLookUpTest, TheWholeLookUpEndsAtItsDeadline) {
    // Every icon hangs: each request ends after 6 s, and the look-up as a
    // whole after 20 s, in the middle of its fourth icon.
    server.route("/", {200, R"(<link rel="icon" href="/1.png"><link rel="icon" href="/2.png">
        <link rel="icon" href="/3.png"><link rel="icon" href="/4.png">)",
                       "text/html"});
    for (const char* icon : {"/1.png", "/2.png", "/3.png", "/4.png"})
        server.route(icon, {200, "", "image/png", true});
    std::optional<SiteColors::LookUpResult> result;
    SiteColors::lookUpSite(QUrl(site()), fetcher, &context,
                           [&](SiteColors::LookUpResult r) { result = std::move(r); });
    qsizetype seen = 0;
    while (!result && platform.clock.uptime() < 60) {
        // Time moves on only once a hanging icon was asked for.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return result.has_value() ||
                       (server.requests.size() > seen && server.requests.last().url.path() != "/");
            },
            10000));
        seen = server.requests.size();
        // The fourth icon is asked at 19.5 s: its own 6 s would end at 25.5.
        if (!result)
            platform.clock.advance(server.requests.last().url.path() == "/4.png" ? 0.6 : 6.5);
    }
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->color);
    EXPECT_EQ(paths(), (QStringList{"/", "/1.png", "/2.png", "/3.png", "/4.png"}));
    EXPECT_LT(platform.clock.uptime(), 21);
    server.finish();
}

TEST_F(SiteLookUpTest, ALivelyThemeColourEndsTheLookUp) {
    server.route("/", html(R"(<meta property="og:site_name" content="Shop &amp; Co">
        <meta name="theme-color" content="#cc2233">)"));
    const auto result = lookUp();
    EXPECT_EQ(result.color, QColor(0xcc, 0x22, 0x33));
    EXPECT_EQ(result.name, "Shop & Co");
    EXPECT_EQ(paths(), QStringList{"/"});
}

TEST_F(SiteLookUpTest, AGreyThemeTriesTheFirstFourIconCandidates) {
    server.route("/", html(QByteArray(R"(<meta name="theme-color" content="#777777">
        <link rel="apple-touch-icon" href="/touch.png">
        <link rel="icon" href="http://cdn.test:PORT/a.png">
        <link rel="icon" href="/b.svg">
        <link rel="icon" href="/c.ico?v=1&amp;s=2">)")
                               .replace("PORT", QByteArray::number(server.port()))));
    server.route("/touch.png", {200, "not an image", "image/png"});
    server.route("/c.ico", png(QColor(30, 160, 60)));
    const auto result = lookUp();
    EXPECT_EQ(result.color, QColor(30, 160, 60));
    EXPECT_EQ(result.name, std::nullopt);
    // touch (as apple-touch-icon and again as icon), a.png, c.ico: four.
    EXPECT_EQ(paths(), (QStringList{"/", "/touch.png", "/touch.png", "/a.png", "/c.ico?v=1&s=2"}));
    EXPECT_EQ(server.requests[3].headers.value("host"),
              QString("cdn.test:%1").arg(server.port()).toLatin1());
}

TEST_F(SiteLookUpTest, AnErrorPageOrNoAnswerFallsBackToTheDefaultIcons) {
    server.route("/", html(R"(<meta name="theme-color" content="#cc2233">)", 404));
    server.route("/favicon.ico", png(QColor(30, 60, 200)));
    const auto result = lookUp();
    EXPECT_EQ(result.color, QColor(30, 60, 200));
    EXPECT_EQ(result.name, std::nullopt);
    EXPECT_EQ(paths(), (QStringList{"/", "/apple-touch-icon.png", "/favicon.ico"}));

    platform.resolver.addresses.remove("shop.test");
    EXPECT_EQ(lookUp().color, std::nullopt);
    EXPECT_EQ(platform.resolver.asked.count("shop.test"), 6);  // 3 loads each time
}

TEST_F(SiteLookUpTest, OnlyTheFirst400000BytesOfAHomePageAreRead) {
    const QByteArray theme = R"(<meta name="theme-color" content="#cc2233">)";
    server.route("/", html(QByteArray(400000 - theme.size(), ' ') + theme));
    EXPECT_EQ(lookUp().color, QColor(0xcc, 0x22, 0x33));
    server.route("/", html(QByteArray(400001 - theme.size(), ' ') + theme));
    EXPECT_EQ(lookUp().color, std::nullopt);
}

TEST_F(SiteLookUpTest, HostileIconsAreRefusedWithoutDecodingThem) {
    server.route("/", html(R"(<link rel="icon" href="/huge.png"><link rel="icon" href="/big.png">
        <link rel="icon" href="/ok.png">)"));
    // A header that claims a picture of 30000 × 30000 pixels.
    QByteArray huge = encodedImage({2, 2}, "BMP", QColor(200, 0, 0));
    const qint32 side = 30000;
    huge.replace(18, 4, reinterpret_cast<const char*>(&side), 4);
    huge.replace(22, 4, reinterpret_cast<const char*>(&side), 4);
    server.route("/huge.png", {200, huge, "image/bmp"});
    server.route("/big.png", {200, QByteArray(1000001, 'x'), "image/png"});
    server.route("/ok.png", png(QColor(200, 120, 0)));
    EXPECT_EQ(lookUp().color, QColor(200, 120, 0));
}

}  // namespace
