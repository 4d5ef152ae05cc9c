/*
 * Loads the About view into a ViewHarness and checks it from outside, finding items by name and
 * reading their text, visibility, state or grabbed pixels. The fake platform comes first in each
 * test, and a feed address or stored setting goes into its defaults before the view is built,
 * because the view starts its update check as it appears. One test serves a feed from a loopback
 * server; the others store none. The pixel checks read alpha as well as colour, since the items
 * are drawn without an opaque page behind them. The last test calls the model directly, with no
 * view.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QTest>

#include "core/UpdateChecker.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "settings/AboutModel.h"
#include "support/LoopbackHttpServer.h"
#include "support/ViewHarness.h"

namespace {

// A name that finds no item yields "<missing>", so the comparison fails with a readable message
// instead of the test crashing on a null pointer.
QString text(ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item ? item->property("text").toString() : QString("<missing>");
}

// An item hidden by one of its parents counts as not shown, because isVisible() gives the
// effective visibility. A name that finds nothing also gives false.
bool shown(ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item && item->isVisible();
}

TEST(AboutViewTest, ShowsNameVersionAndTheUpdateStateItChecksOnAppearing) {
    FakePlatform platform;
    // The version belongs to the whole process and outlives this test, so a test that compares the
    // version text sets its own first.
    QCoreApplication::setApplicationVersion("1.4.0");
    // The route must answer before the view exists, since building the view sends the request. The
    // feed offers 1.5.0 against the running 1.4.0, which makes an update available.
    LoopbackHttpServer server;
    server.route("/feed.json", {200, R"({"version":"1.5.0"})"});
    platform.defaults.setValue("updateFeedURL", server.baseUrl().toString() + "/feed.json");

    ViewHarness view("AboutView.qml", QSize(380, 300));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(text(view, "name"), "Brimlet");
    EXPECT_EQ(text(view, "version"), "Wersja 1.4.0");
    // Read before waiting for the reply, so the check is still under way.
    EXPECT_EQ(text(view, "status"), "Sprawdzanie…");
    EXPECT_FALSE(shown(view, "check"));  // no second check while one runs

    // The wait keeps handling events, which the reply needs to arrive, and gives up after ten
    // seconds. It asserts because the texts and buttons below belong to the Available state alone.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return UpdateChecker::shared().state() == UpdateChecker::State::Available; }, 10000));
    EXPECT_EQ(text(view, "status"), "Dostępna wersja 1.5.0");
    EXPECT_TRUE(shown(view, "install"));
    EXPECT_TRUE(shown(view, "check"));
    EXPECT_TRUE(shown(view, "close"));

    // The kept window shown again checks again.
    QQuickWindow* window = view.root()->window();
    // Hiding must leave the result alone, while showing starts a new check at once: the state is
    // read right after show(), with no wait between.
    window->hide();
    EXPECT_EQ(UpdateChecker::shared().state(), UpdateChecker::State::Available);
    window->show();
    EXPECT_EQ(UpdateChecker::shared().state(), UpdateChecker::State::Checking);
}

TEST(AboutViewTest, TheIconStandsOnItsShadow) {
    FakePlatform platform;
    ViewHarness view("AboutView.qml", QSize(380, 300), {{"embedded", true}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* icon = view.find("appIcon");
    ASSERT_NE(icon, nullptr);
    const QImage picture = view.grab(icon);
    // The margin is read from the item, so the sampled rows follow a change of it in the QML.
    const double margin = icon->property("margin").toDouble();
    const int middle = picture.width() / 2;
    // Inside the icon: opaque; the shadow falls below it and fades out.
    EXPECT_EQ(qAlpha(picture.pixel(middle, middle)), 255);
    // The row lies two pixels past margin + 88; a margin of 20 would put it at 110.
    const int below = int(margin + 88 + 2);
    // The two bounds together ask for a shadow that is there but translucent: alpha above 20 and
    // below 200 out of 255.
    EXPECT_GT(qAlpha(picture.pixel(middle, below)), 20);
    EXPECT_LT(qAlpha(picture.pixel(middle, below)), 200);
    // The top row must be wholly transparent, so nothing is cut off hard at that edge of the
    // picture.
    EXPECT_EQ(qAlpha(picture.pixel(middle, 0)), 0);
}

TEST(AboutViewTest, EmbeddedInTheSettingsItHasNoCloseButton) {
    FakePlatform platform;
    QCoreApplication::setApplicationVersion("");
    ViewHarness view("AboutView.qml", QSize(380, 300), {{"embedded", true}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_FALSE(shown(view, "close"));
    EXPECT_EQ(text(view, "version"), "Wersja 0");
    // The settings page behind it is dark, and so are its controls: the
    // check button is a faint light wash over the page, not a light slab.
    EXPECT_EQ(view.find("name")->property("color").value<QColor>(), QColor("white"));
    QQuickItem* check = view.find("check");
    ASSERT_TRUE(check && check->isVisible());
    // The sample lies four pixels in from the left edge at half height, to meet the button's
    // background and not its title. Alpha below 80 of 255 means less than a third opaque.
    const QImage button = view.grab(check);
    EXPECT_LT(qAlpha(button.pixel(4, button.height() / 2)), 80);
}

TEST(AboutViewTest, WithoutAFeedItSaysUpdatesCannotBeCheckedAndOffersNoAutomaticInstall) {
    FakePlatform platform;
    // The stored true must not show through: the switch is expected to be off and disabled all the
    // same.
    platform.defaults.setValue("updateAutoInstall", true);  // stored by an older version
    ViewHarness view("AboutView.qml", QSize(380, 300));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(text(view, "status"),
              "Nie można sprawdzić aktualizacji: nie podano adresu ich kanału");
    // The reason is longer than the window is wide: it wraps within it.
    view.grab();
    // The grab above renders the view, which settles its layout before positions are read. The
    // rectangle is then mapped to the root, so it can be held against the 380 pixels the view was
    // given.
    QQuickItem* status = view.find("status");
    const QRectF inView = status->mapRectToItem(view.root(), status->boundingRect());
    EXPECT_GE(inView.left(), 0);
    EXPECT_LE(inView.right(), 380);
    // Text with no place to break can run wider than its item, so the laid out width is compared
    // as well.
    EXPECT_LE(status->property("contentWidth").toReal(), status->width());
    EXPECT_TRUE(shown(view, "check"));
    QQuickItem* toggle = view.find("autoInstall");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(text(view, "autoInstallReason"), "Aktualizacje instaluje menedżer pakietów systemu");
    // The explanation must be readable in full, not cut short with an ellipsis.
    EXPECT_FALSE(view.find("autoInstallReason")->property("truncated").toBool());
}

TEST(AboutViewTest, EmbeddedItsSwitchShowsItsKnobOnTheDarkPage) {
    FakePlatform platform;
    ViewHarness view("AboutView.qml", QSize(380, 300), {{"embedded", true}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // The settings page hands its dark window colour down to the view.
    ASSERT_TRUE(QQmlProperty::write(view.root(), "palette.window", QColor(28, 28, 28)));
    QQuickItem* toggle = view.find("autoInstall");
    ASSERT_NE(toggle, nullptr);
    // The indicator is the part of the switch that draws track and knob; grabbing it alone keeps
    // the label out of the picture.
    auto* indicator = toggle->property("indicator").value<QQuickItem*>();
    ASSERT_NE(indicator, nullptr);
    const QImage picture = view.grab(indicator);
    // Half the height serves as x too, which meets the knob while it rests at the left end: a 20
    // pixel high indicator is sampled at (10, 10). The track is sampled near the opposite end,
    // where the knob is not.
    const int middle = picture.height() / 2;
    // Off: a light knob at the left end of a faint track.
    EXPECT_GT(qRed(picture.pixel(middle, middle)), 200);
    EXPECT_LT(qAlpha(picture.pixel(picture.width() - 4, middle)), 80);
}

// A switch that cannot act is drawn dimmed beside one that can.
TEST(AboutViewTest, ItsSwitchThatCannotActIsDrawnDimmed) {
    FakePlatform platform;
    ViewHarness view("AboutView.qml", QSize(380, 640), {{"embedded", true}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* toggle = view.find("autoInstall");
    ASSERT_NE(toggle, nullptr);
    ASSERT_FALSE(toggle->isEnabled());  // no update feed here
    auto* indicator = toggle->property("indicator").value<QQuickItem*>();
    ASSERT_NE(indicator, nullptr);
    // The knob, at the left end of the track while off, as it shows over
    // the dark page.
    const auto knob = [&] {
        // The whole view is grabbed here, not the indicator, so the knob's point has to be turned
        // into scene coordinates first.
        const QPointF at =
            indicator->mapToScene(QPointF(indicator->height() / 2, indicator->height() / 2));
        const QRgb pixel = view.grab().pixel(at.toPoint());
        // Brightness is scaled by opacity, so a knob dimmed by colour and one dimmed by
        // transparency both score lower. A grey of 240 at alpha 128 gives 240 * 128 / 255 = 120.
        return qGray(pixel) * qAlpha(pixel) / 255;
    };
    const int disabled = knob();
    // The same switch is enabled by hand and measured again, so nothing but its enabled state
    // differs between the two readings.
    toggle->setEnabled(true);
    const int enabled = knob();
    // The enabled knob must be bright in itself, or the ratio below would say little. At 240, the
    // disabled one has to stay under 168.
    EXPECT_GT(enabled, 200);
    EXPECT_LT(disabled, enabled * 0.7) << disabled << " against " << enabled;
}

TEST(AboutViewTest, CreditsAndLinkChipsOpenTheirPages) {
    FakePlatform platform;
    ViewHarness view("AboutView.qml", QSize(380, 600));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_TRUE(shown(view, "credits"));
    EXPECT_FALSE(text(view, "author").isEmpty());

    // The clicked signal is raised directly, with no mouse involved, so it does not matter where
    // the chips lie in the window.
    for (const char* chip : {"chip:Spotify", "chip:Horavel"}) {
        QQuickItem* item = view.find(chip);
        ASSERT_NE(item, nullptr) << chip;
        QMetaObject::invokeMethod(item, "clicked");
    }
    // The fake workspace records addresses instead of opening them, in the order of the loop
    // above. The size is asserted first because the entries are then read by index.
    ASSERT_EQ(platform.workspace.openedUrls.size(), 2);
    // Just scheme and host are compared, which leaves the rest of the link free to change.
    EXPECT_EQ(platform.workspace.openedUrls[0].scheme(), "https");
    EXPECT_EQ(platform.workspace.openedUrls[0].host(), "open.spotify.com");
    EXPECT_EQ(platform.workspace.openedUrls[1], QUrl("appstream://com.quillfen.Horavel"));
}

TEST(AboutViewTest, MusicLinkThatIsNoWebAddressDoesNothing) {
    FakePlatform platform;
    AboutModel about;
    // None of these is a web address: one is empty, one is plain text and two carry another
    // scheme. A single one getting through would leave an entry in the list checked below.
    for (const char* id : {"", "not an address", "file:///etc/passwd", "javascript:alert(1)"})
        about.openMusic(id);
    EXPECT_TRUE(platform.workspace.openedUrls.isEmpty());
}

}  // namespace
