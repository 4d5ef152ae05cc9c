#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/SiteColors.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

using Status = BrowserAutomation::Status;

const RunningApplication kChromium{"Chromium", "chromium", 50, "Chromium", "chromium"};

// The store over a browser in front whose page script answers what the test
// says. No name resolves, so every site look-up fails at once.
class SiteColorsTest : public ::testing::Test {
protected:
    SiteColorsTest() { platform.workspace.activate(kChromium); }

    void openPage(const QString& url) { BrowserBridge::shared().setPage({{url, {}}}); }
    // The page script's answer; none: it failed.
    void scriptAnswers(const std::optional<QString>& result) {
        QMutexLocker lock(&platform.browser.mutex);
        platform.browser.scriptStatus = result ? Status::Done : Status::Failed;
        platform.browser.scriptResult = result;
    }
    // The scripts that ran so far and were answered.
    int settle() {
        BrowserBridge::shared().waitForScripts();
        int ran = 0;
        for (const auto& call : platform.browser.takeCalls()) {
            EXPECT_EQ(call.what, "call");
            EXPECT_EQ(call.function, SiteColors::pageScript());
            EXPECT_TRUE(call.arguments.isEmpty());
            ++ran;
        }
        return ran;
    }
    // Samples `url` and answers with `result`.
    void sample(const QString& url, const QString& result) {
        scriptAnswers(result);
        openPage(url);
        colors.samplePageIfDue();
        ASSERT_EQ(settle(), 1);
    }
    bool lookUpsSettled() {
        return QTest::qWaitFor([this] { return !colors.colors().isEmpty(); }, 10000);
    }

    FakePlatform platform;
    SiteColors& colors = SiteColors::shared();
};

TEST_F(SiteColorsTest, OnlyRealHostNamesAreLookedUpAndEachOnce) {
    for (const char* host : {"localhost", "intranet", "bad host.com", "LOCALHOST"})
        EXPECT_EQ(colors.colorForHost(host), std::nullopt) << host;
    QCoreApplication::processEvents();
    EXPECT_TRUE(colors.colors().isEmpty());

    EXPECT_EQ(colors.colorForHost("Example.COM"), std::nullopt);
    EXPECT_EQ(colors.colorForHost("example.com"), std::nullopt);  // still running: no second
    ASSERT_TRUE(lookUpsSettled());
    EXPECT_EQ(colors.colors().keys(), QStringList{"example.com"});
    EXPECT_EQ(colors.colors().value("example.com").alpha(), 0);  // found nothing
    const qsizetype asked = platform.resolver.asked.size();
    EXPECT_EQ(asked, 3);  // the home page and the two default icons
    EXPECT_EQ(colors.colorForHost("EXAMPLE.com"), std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.resolver.asked.size(), asked);
}

TEST_F(SiteColorsTest, TheNameRuleLooksUpAnyHostWithoutAColour) {
    // Unlike the colour, the name looks "localhost" up (and finds nothing).
    EXPECT_EQ(colors.siteNameForHost("localhost", "Dashboard"), "localhost");
    ASSERT_TRUE(lookUpsSettled());
    EXPECT_TRUE(colors.colors().contains("localhost"));
    EXPECT_TRUE(platform.resolver.asked.isEmpty());  // refused by its name

    EXPECT_EQ(colors.siteNameForHost("www.Example.com", "Docs - Example"), "Example");
    EXPECT_EQ(colors.siteNameForHost("news.example.com", "Top stories"), "Example");
    EXPECT_EQ(colors.siteNameForHost("", "Title"), "");
}

TEST_F(SiteColorsTest, ALookedUpNameNeverReplacesAKnownOneButASampledOneDoes) {
    colors.storeSiteLookUp("example.com", {QColor(200, 30, 30), "Found"});
    EXPECT_EQ(colors.siteNameForHost("EXAMPLE.COM", ""), "Found");
    EXPECT_EQ(colors.colorForHost("example.com"), QColor(200, 30, 30));
    colors.storeSiteLookUp("example.com", {std::nullopt, "Other"});
    EXPECT_EQ(colors.names().value("example.com"), "Found");
    EXPECT_EQ(colors.colorForHost("example.com"), std::nullopt);  // the clear colour

    sample("https://www.example.com/", R"({"name":"  Sampled &amp; Co\n"})");
    EXPECT_EQ(colors.names().value("example.com"), "Sampled & Co");
    sample("https://example.com/", R"({"name":"A name of twenty-three!"})");
    EXPECT_EQ(colors.names().value("example.com"), "Sampled & Co");
}

TEST_F(SiteColorsTest, ThePageColourComesFromTheAccentThenTheTheme) {
    struct Case {
        const char* sample;
        QColor color;
    };
    const Case cases[] = {
        {R"({"accent":[200,40,20],"share":0.5,"theme":"#00ff00"})", QColor(200, 40, 20)},
        {R"({"accent":[200,40,20],"share":0.002,"theme":"#00aa00"})", QColor(0, 0xaa, 0)},
        {R"J({"accent":[200,40,20,1],"share":0.5,"theme":"rgb(0, 0, 170)"})J", QColor(0, 0, 170)},
        {R"({"accent":[200,"40",20],"share":0.5})", Qt::transparent},
        {R"({"accent":[200,40,20],"share":"0.5"})", Qt::transparent},
        {R"({"accent":null,"share":0,"theme":"#ffffff"})", Qt::transparent},
        {R"({"accent":null,"share":0,"theme":"#777777"})", Qt::transparent},
        {R"({"accent":null,"share":0,"theme":"#200505"})", Qt::transparent},
        {R"({"theme":"navy"})", Qt::transparent},
        {"{}", Qt::transparent},
    };
    for (const Case& c : cases) {
        const QString url = QString("https://example.com/%1").arg(&c - cases);
        sample(url, c.sample);
        EXPECT_EQ(colors.pageColors().value(url), c.color) << c.sample;
        EXPECT_EQ(colors.pageColorForHost(url).has_value(), c.color.alpha() != 0);
    }
}

TEST_F(SiteColorsTest, AFailedSampleBlocksSamplingFor20Seconds) {
    openPage("https://example.com/");
    scriptAnswers(QString("not json"));
    colors.samplePageIfDue();
    colors.samplePageIfDue();  // one at a time
    EXPECT_EQ(settle(), 1);
    platform.clock.advance(20);
    colors.samplePageIfDue();
    EXPECT_EQ(settle(), 0);
    platform.clock.advance(0.01);
    scriptAnswers(std::nullopt);  // the browser could not run it
    colors.samplePageIfDue();
    ASSERT_EQ(settle(), 1);
    colors.samplePageIfDue();
    EXPECT_EQ(settle(), 0);
    EXPECT_TRUE(colors.pageColors().isEmpty());

    // A good sample blocks nothing.
    platform.clock.advance(21);
    sample("https://example.com/", R"({"accent":[200,40,20],"share":0.5})");
    colors.samplePageIfDue();
    EXPECT_EQ(settle(), 1);
}

TEST_F(SiteColorsTest, NoBrowserToAskBlocksSamplingToo) {
    platform.workspace.terminate(kChromium);
    openPage("https://example.com/");
    colors.samplePageIfDue();
    EXPECT_EQ(settle(), 0);
    platform.workspace.activate(kChromium);
    colors.samplePageIfDue();
    EXPECT_EQ(settle(), 0);
    platform.clock.advance(20.01);
    colors.samplePageIfDue();
    EXPECT_EQ(settle(), 1);
}

TEST_F(SiteColorsTest, OnlyWebPagesAreSampled) {
    for (const char* url : {"file:///home/me/page.html", "about:blank", "chrome://settings"}) {
        openPage(url);
        colors.samplePageIfDue();
    }
    BrowserBridge::shared().setPage(std::nullopt);
    colors.samplePageIfDue();
    EXPECT_EQ(settle(), 0);
}

TEST_F(SiteColorsTest, TheNameGoesToThePageInFrontAndTheColourToTheSampledOne) {
    scriptAnswers(R"({"name":"Second","accent":[10,200,30],"share":0.4})");
    openPage("https://first.example.org/a");
    colors.samplePageIfDue();
    openPage("https://www.second.example.net/b");
    ASSERT_EQ(settle(), 1);
    EXPECT_EQ(colors.names().value("second.example.net"), "Second");
    EXPECT_FALSE(colors.names().contains("first.example.org"));
    EXPECT_EQ(colors.pageColors().keys(), QStringList{"https://first.example.org/a"});
}

TEST_F(SiteColorsTest, ThePageStoreStartsAfreshBeyond200Pages) {
    QSignalSpy changes(&colors, &SiteColors::pageColorsChanged);
    const QString red = R"({"accent":[200,40,20],"share":0.5})";
    for (int i = 0; i < 201; ++i)
        colors.applyPageSample(red, QString("https://example.com/%1").arg(i));
    ASSERT_EQ(colors.pageColors().size(), 201);
    colors.applyPageSample(red, "https://example.com/0");  // the same colour again
    EXPECT_EQ(changes.count(), 201);
    EXPECT_EQ(colors.pageColors().size(), 201);
    colors.applyPageSample(red, "https://example.com/new");
    EXPECT_EQ(colors.pageColors().keys(), QStringList{"https://example.com/new"});
}

}  // namespace
