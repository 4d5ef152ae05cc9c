/*
 * Tests which application theme is in force: the built-in themes, those derived from a site's
 * colour, and the choice AppThemeCenter makes from the open tab, the companion bridges and a
 * stored switch. The bridges, SiteColors and AppThemeCenter are shared objects, and the
 * AppThemeCenter tests build a FakePlatform before they touch them. Tests that follow a notch name
 * its tab with setTab, call refresh, and read the result from theme() or AppTheme::current().
 * Later changes in a bridge, a page sample or the settings reach the center once the event loop
 * runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/SiteColors.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/Accent.h"
#include "core/NotchState.h"
#include "core/Skin.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "views/AppThemeCenter.h"

namespace {

using Tab = NotchTab::Tab;

// A missing theme reads as "none", so one string comparison covers a wrong theme and an absent
// one, and a failure prints plain ids.
std::string idOf(const std::optional<AppTheme>& theme) {
    return theme ? theme->id.toStdString() : std::string("none");
}

void openPage(const QString& url) {
    BrowserBridge::shared().setPage(BrowserBridge::Page{url, {}});
}

// The page script's answer for a page that is all `color`.
void samplePage(const QString& url, const QColor& color) {
    // Channels go out on a scale of 255 but with 17 significant digits, enough to carry a double
    // through text unchanged, so the colour is not rounded to whole steps on the way.
    const QString sample = QStringLiteral(R"({"accent":[%1,%2,%3],"share":1})")
                               .arg(color.redF() * 255.0, 0, 'g', 17)
                               .arg(color.greenF() * 255.0, 0, 'g', 17)
                               .arg(color.blueF() * 255.0, 0, 'g', 17);
    SiteColors::shared().applyPageSample(sample, url);
}

NotchState::Geometry notchGeometry() {
    NotchState::Geometry g;
    g.notchSize = QSizeF(185, 32);
    g.hasNotch = true;
    return g;
}

TEST(AppThemeTest, BuiltInThemesCarryTheirOwnColoursAndRadii) {
    const auto fcp = AppTheme::builtIn("fcp");
    ASSERT_TRUE(fcp);
    EXPECT_EQ(fcp->accent, QColor(255, 214, 10));
    EXPECT_EQ(fcp->keyFill, QColor(58, 58, 60));
    EXPECT_EQ(fcp->onAccent, QColor(Qt::black));
    EXPECT_EQ(fcp->tileRadius, 6);
    EXPECT_EQ(fcp->pillRadius, 5);
    EXPECT_FALSE(fcp->tint2);
    const auto x = AppTheme::builtIn("x");
    EXPECT_EQ(x->tint, QColor(Qt::black));
    EXPECT_FALSE(x->pillRadius);
    const auto ig = AppTheme::builtIn("ig");
    EXPECT_EQ(ig->look, AppTheme::Look::Instagram);
    EXPECT_EQ(ig->button, QColor(214, 41, 118));
    EXPECT_EQ(AppTheme::builtIn("fb")->look, AppTheme::Look::Facebook);
    const auto safari = AppTheme::builtIn("safari");
    EXPECT_FALSE(safari->keyFill);
    EXPECT_FALSE(safari->tileRadius);
    EXPECT_EQ(AppTheme::builtIn("word")->onAccent, QColor(Qt::white));
    // Ids are matched by case: "fcp" is known, "FCP" is not.
    EXPECT_FALSE(AppTheme::builtIn("FCP"));
}

TEST(AppThemeTest, SiteThemesAreDerivedFromTheSampledColour) {
    const QColor sampled = QColor::fromHsvF(0.6f, 0.8f, 0.4f);
    const AppTheme site = AppTheme::fromSiteColor("site-example.com", sampled);
    EXPECT_EQ(site.id, u"site-example.com"_qs);
    // All three colours keep the hue 0.6; only saturation and value move. The sample's value of
    // 0.4 is raised to 0.85 for the accent and 0.55 for the button, and lowered to 0.2 for the
    // tint.
    EXPECT_EQ(site.accent, QColor::fromHsvF(0.6f, 0.6f, 0.85f));
    EXPECT_EQ(site.button, QColor::fromHsvF(0.6f, 0.8f, 0.55f));
    EXPECT_EQ(site.tint, QColor::fromHsvF(0.6f, 0.88f, 0.2f));
    EXPECT_EQ(site.onAccent, QColor(Qt::black));
    EXPECT_FALSE(site.keyFill || site.tint2 || site.tileRadius || site.pillRadius);
    // A grey site keeps a grey accent, hue 0.
    const AppTheme grey = AppTheme::fromSiteColor("site-grey.org", QColor(128, 128, 128));
    EXPECT_EQ(grey.accent.saturationF(), 0);

    // The sample's brightness alone does not choose the text colour: this blue has a value of
    // 120/255, about 0.47, more than the 0.4 of the first sample, yet it takes white where that
    // one took black.
    EXPECT_EQ(AppTheme::fromSiteColor("dark", QColor(20, 20, 120)).onAccent, QColor(Qt::white));
    // Luminance exactly 0.5 takes black text, just below it white.
    EXPECT_EQ(AppTheme::textColorOn(QColor::fromRgba64(0, 45003, 8052)), QColor(Qt::black));
    // With weights of 0.7152 for green and 0.0722 for blue, 45003 and 8052 add up to 32767.5, half
    // of 65535; 45002 gives about 32766.8.
    EXPECT_EQ(AppTheme::textColorOn(QColor::fromRgba64(0, 45002, 8052)), QColor(Qt::white));
}

TEST(AppThemeCenterTest, EachCompanionTabHasItsApplicationsTheme) {
    FakePlatform platform;
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Editors)), "fcp");
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Designers)), "pxm");
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Musicians)), "logic");
    // The Musicians tab follows the DAW in use, and themeFor sees the change at once, without a
    // turn of the event loop.
    LogicBridge::shared().setDaw(LogicBridge::DAW::Fl);
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Musicians)), "fl");
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Nook)), "none");
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Settings)), "none");

    struct Case {
        WritersBridge::Mode mode;
        const char* app;
        const char* theme;
    };
    // The mode counts before the name: "Pages" gives pages in Docs, but ppt in Slides and pdf in
    // Pdf. The name is searched without regard to case, so "MyPAGES Pro" matches too, and
    // LibreOffice Writer, which does not match, gets the word theme.
    const Case cases[] = {
        {WritersBridge::Mode::Docs, "Pages", "pages"},
        {WritersBridge::Mode::Docs, "MyPAGES Pro", "pages"},
        {WritersBridge::Mode::Docs, "LibreOffice Writer", "word"},
        {WritersBridge::Mode::Sheets, "Numbers", "numbers"},
        {WritersBridge::Mode::Sheets, "Microsoft Excel", "excel"},
        {WritersBridge::Mode::Slides, "Keynote", "keynote"},
        {WritersBridge::Mode::Slides, "Pages", "ppt"},
        {WritersBridge::Mode::Pdf, "Pages", "pdf"},
    };
    for (const Case& c : cases) {
        WritersBridge::shared().setMode(c.mode);
        WritersBridge::shared().setAppName(c.app);
        EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Writers)), c.theme) << c.app;
    }
}

TEST(AppThemeCenterTest, BrowserTakesTheSiteThenItsColourThenThePageColour) {
    FakePlatform platform;
    BrowserBridge& browser = BrowserBridge::shared();
    SiteColors& colors = SiteColors::shared();
    // The browser's own theme is the last resort. Below, a sampled page colour replaces it, and a
    // looked-up site colour replaces that in turn.
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "safari");
    browser.setBrowser(BrowserBridge::Browser::Chrome);
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "chrome");

    openPage("https://www.m.youtube.com/watch?v=1");
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "yt");
    openPage("https://gist.github.com/someone");
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "gh");

    openPage("https://www.example.com/a");
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "chrome");
    samplePage("https://www.example.com/a", QColor::fromHsvF(0.5f, 0.6f, 0.9f));
    // The id holds coarse steps of hue, saturation and value: 0.5, 0.6 and 0.9 become 18, 2 and 3.
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "page-18-2-3");
    colors.storeSiteLookUp("example.com", {QColor(200, 40, 40), {}});
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "site-example.com");
    colors.storeSiteLookUp("example.com", {});  // a clear colour is none
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "page-18-2-3");

    // Without a host the whole address stands in for it; grey has hue 0.
    openPage("about:blank");
    samplePage("about:blank", QColor(128, 128, 128));
    EXPECT_EQ(idOf(AppThemeCenter::themeFor(Tab::Browser)), "page-0-0-2");
}

TEST(AppThemeCenterTest, FollowsTheOpenTabAndLeavesTheSkinWhenCollapsed) {
    FakePlatform platform;
    Skin::setCurrent(Skin::Kind::Gold);
    NotchState notch(notchGeometry());
    AppThemeCenter& center = AppThemeCenter::shared();
    QSignalSpy changes(&center, &AppThemeCenter::themeChanged);

    center.setTab(&notch, Tab::Editors);
    center.refresh();
    EXPECT_EQ(idOf(center.theme()), "fcp");
    EXPECT_EQ(idOf(AppTheme::current()), "fcp");
    EXPECT_EQ(Accent::accentColor(), QColor(255, 214, 10));

    // No tab stands for a collapsed notch: the theme goes, and the accent falls back to the one of
    // the skin.
    center.setTab(&notch, std::nullopt);
    center.refresh();
    EXPECT_EQ(idOf(center.theme()), "none");
    EXPECT_FALSE(AppTheme::current());
    EXPECT_EQ(Accent::accentColor(), Skin::accentColor(Skin::Kind::Gold));
    // One signal for taking the theme and one for dropping it.
    EXPECT_EQ(changes.count(), 2);
}

TEST(AppThemeCenterTest, PublishesOnlyANewIdButAlwaysUpdatesTheCurrentTheme) {
    FakePlatform platform;
    NotchState notch(notchGeometry());
    AppThemeCenter& center = AppThemeCenter::shared();
    openPage("https://example.org/");
    samplePage("https://example.org/", QColor::fromHsvF(0.5f, 0.6f, 0.9f));
    center.setTab(&notch, Tab::Browser);
    center.refresh();
    ASSERT_EQ(idOf(center.theme()), "page-18-2-3");
    // The spy starts once the first theme is in place, so it counts only what the second sample
    // causes.
    QSignalSpy changes(&center, &AppThemeCenter::themeChanged);

    // This colour falls into the same steps as the first, 18-2-3, so the id stays and no signal
    // goes out. The current theme still takes the new accent, while center.theme() keeps the one
    // it published.
    const QColor nearby = QColor::fromHsvF(0.51f, 0.65f, 0.95f);
    samplePage("https://example.org/", nearby);
    // Gives the center its turn to take in the sample; without it the count of 0 could just mean
    // that nothing had run yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(AppTheme::current()->accent, AppTheme::fromSiteColor("", nearby).accent);
    EXPECT_NE(center.theme()->accent, AppTheme::current()->accent);
}

TEST(AppThemeCenterTest, RecomputesWhenTheApplicationOrTheSwitchChanges) {
    FakePlatform platform;
    NotchState notch(notchGeometry());
    AppThemeCenter& center = AppThemeCenter::shared();
    center.setTab(&notch, Tab::Musicians);
    center.refresh();
    EXPECT_EQ(idOf(center.theme()), "logic");
    LogicBridge::shared().setDaw(LogicBridge::DAW::Fl);
    // There is no refresh here: the center has to notice the new DAW by itself once the event loop
    // runs.
    QCoreApplication::processEvents();
    EXPECT_EQ(idOf(center.theme()), "fl");

    platform.defaults.setValue("appThemes", "off");  // not a Boolean: still on
    QCoreApplication::processEvents();
    EXPECT_EQ(idOf(center.theme()), "fl");
    platform.defaults.setValue("appThemes", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(idOf(center.theme()), "none");
    EXPECT_FALSE(AppTheme::current());
    // With the key gone the switch is back at its default, on, and the DAW set earlier decides
    // again.
    platform.defaults.remove("appThemes");
    QCoreApplication::processEvents();
    EXPECT_EQ(idOf(center.theme()), "fl");
}

TEST(AppThemeCenterTest, TheOpenScreenDecidesOverACollapsedOne) {
    FakePlatform platform;
    NotchState left(notchGeometry());
    NotchState right(notchGeometry());
    AppThemeCenter& center = AppThemeCenter::shared();

    center.setTab(&left, Tab::Editors);
    // The collapsed screen reports last, yet it must not clear the theme of the open one.
    center.setTab(&right, std::nullopt);
    center.refresh();
    EXPECT_EQ(idOf(center.theme()), "fcp");

    // With both screens open, the one reported last wins. When it collapses, the theme of the
    // other returns without a new setTab for it.
    center.setTab(&right, Tab::Designers);
    center.refresh();
    EXPECT_EQ(idOf(center.theme()), "pxm");
    center.setTab(&right, std::nullopt);
    center.refresh();
    EXPECT_EQ(idOf(center.theme()), "fcp");

    {
        // This notch is destroyed at the end of the block without reporting a collapse, so the
        // center has to drop its tab by itself. After the event loop has run, the left screen
        // decides again.
        NotchState gone(notchGeometry());
        center.setTab(&gone, Tab::Designers);
        center.refresh();
        EXPECT_EQ(idOf(center.theme()), "pxm");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(idOf(center.theme()), "fcp");
}

TEST(AppThemeCenterTest, SamplesSiteColoursOnlyWhereTheyCanMatter) {
    FakePlatform platform;
    NotchState notch(notchGeometry());
    AppThemeCenter& center = AppThemeCenter::shared();
    openPage("https://news.example.com/");
    // Sampling needs three things: the Browser tab is open, the page has no built-in theme, and
    // the switch is on. Each is broken in turn, and the answer is right without a refresh.
    center.setTab(&notch, Tab::Editors);
    EXPECT_FALSE(center.needsSiteSampling());
    center.setTab(&notch, Tab::Browser);
    EXPECT_TRUE(center.needsSiteSampling());
    openPage("https://www.instagram.com/p/1");
    EXPECT_FALSE(center.needsSiteSampling());
    openPage("https://news.example.com/");
    platform.defaults.setValue("appThemes", false);
    EXPECT_FALSE(center.needsSiteSampling());
}

TEST(AppThemeCenterTest, ThePageIsSampledEvery5SecondsOnlyWhileThatCanMatter) {
    FakePlatform platform;
    platform.workspace.activate({"Chromium", "chromium", 50, "Chromium", "chromium"});
    // The script answers without a colour, which must not end the sampling: the next round still
    // asks.
    platform.browser.scriptResult = R"({"accent":null,"share":0})";
    NotchState notch(notchGeometry());
    AppThemeCenter& center = AppThemeCenter::shared();
    // Waits for the scripts under way, then counts the browser calls since the last count. Taking
    // the calls empties the record, which is why each round below expects 1 and not a growing
    // total.
    const auto samples = [&platform] {
        BrowserBridge::shared().waitForScripts();
        return platform.browser.takeCalls().size();
    };
    openPage("https://news.example.com/");
    center.setTab(&notch, Tab::Editors);
    center.refresh();
    // Ten seconds would hold two rounds of sampling, so no call here means that none was
    // scheduled.
    platform.clock.advance(10);
    EXPECT_EQ(samples(), 0);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);

    center.setTab(&notch, Tab::Browser);
    center.refresh();
    // Two rounds show that the sampling repeats; a timer that fired once would pass the first and
    // fail the second.
    for (int i = 0; i < 2; ++i) {
        platform.clock.advance(5);
        EXPECT_EQ(samples(), 1);
    }
    center.setTab(&notch, std::nullopt);  // the notch closes
    center.refresh();
    platform.clock.advance(10);
    EXPECT_EQ(samples(), 0);
    // The timer itself must be gone, not merely ignored when it fires.
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
}

}  // namespace
