#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ForecastServer.h"
#include "core/MotionClock.h"
#include "core/Settings.h"
#include "support/OpenNotchLooks.h"
#include "support/PopupTexts.h"
#include "support/ViewHarness.h"
#include "weather/PaintedPrecipitation.h"
#include "weather/WeatherSceneItem.h"

namespace {

QString text(ViewHarness& view, const char* item) {
    QQuickItem* found = view.find(item);
    EXPECT_TRUE(found) << item;
    return found ? found->property("text").toString() : QString();
}

bool shown(ViewHarness& view, const char* item) {
    QQuickItem* found = view.find(item);
    return found && found->isVisible();
}

// Whether the falling weather shows and takes the motion clock's frames.
bool falling(ViewHarness& view) {
    auto* fall = qobject_cast<PaintedPrecipitation*>(view.find("fall"));
    return fall && fall->isVisible() && fall->running();
}

// Pixels of a picture that something covers.
int coveredPixels(const QImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 24) ++covered;
    return covered;
}

// Covered pixels of a picture beyond its rounded corners of this radius,
// leaving a pixel for the smoothing of the edge.
int coveredBeyondCorners(const QImage& image, double radius) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double dx =
                std::max({radius - (x + 0.5), x + 0.5 - (image.width() - radius), 0.0});
            const double dy =
                std::max({radius - (y + 0.5), y + 0.5 - (image.height() - radius), 0.0});
            if (std::hypot(dx, dy) > radius + 1 && qAlpha(image.pixel(x, y)) > 24) ++covered;
        }
    return covered;
}

class WeatherWidgetTest : public ::testing::Test {
protected:
    // The hours laid out, each with an equal share of the strip's width.
    static void expectHoursSharingTheStrip(ViewHarness& view, int count) {
        view.grab();  // lays the strip out, as the next frame would
        const QList<QQuickItem*> cells = view.findAll("hourCell");
        ASSERT_EQ(cells.size(), count);
        const double strip = view.find("hours")->width();
        ASSERT_GT(strip, 100);
        for (QQuickItem* cell : cells) EXPECT_NEAR(cell->width(), strip / count, 1);
    }

    // GNOME's weather application is installed unless a test removes it.
    WeatherWidgetTest() { platform.applications.install({"org.gnome.Weather", "Weather", ""}); }

    std::unique_ptr<ViewHarness> show() {
        auto view = std::make_unique<ViewHarness>("WeatherWidget.qml", QSize(200, 150));
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        return view;
    }

    FakePlatform platform;
    ForecastServer web{platform};
};

TEST_F(WeatherWidgetTest, ShowingItAsksForWeatherAndShowsTheForecast) {
    auto view = show();
    EXPECT_EQ(platform.location.locationRequests, 1);
    EXPECT_EQ(text(*view, "stateText"), "Ładowanie pogody…");
    EXPECT_FALSE(shown(*view, "enableLocation"));

    ASSERT_TRUE(web.deliverFix());
    EXPECT_TRUE(shown(*view, "forecast"));
    EXPECT_EQ(text(*view, "city"), "KRAKÓW");
    EXPECT_EQ(text(*view, "temperature"), "22°");
    EXPECT_EQ(text(*view, "summary"), "Deszcz");
    EXPECT_EQ(text(*view, "highLow"), "↑21° ↓13°");
    const auto labels = view->findAll("hourLabel");
    ASSERT_EQ(labels.size(), 4);  // five hours, four laid out
    EXPECT_EQ(labels.first()->property("text").toString(), "Teraz");
    expectHoursSharingTheStrip(*view, 4);

    // Code 63 with rain measured: the falling drops, not the scene's streaks.
    EXPECT_TRUE(shown(*view, "precipitation"));
    EXPECT_FALSE(shown(*view, "frontLayer"));
    EXPECT_EQ(view->findAll("cloud").size(), 4);
    EXPECT_TRUE(falling(*view));
}

TEST_F(WeatherWidgetTest, ATapInsideTheRoundedTileOpensTheWeather) {
    auto view = show();
    auto opened = [&] {
        return platform.workspace.openedUrls.size() + platform.workspace.launchedIds.size();
    };
    QQuickWindow* window = view->root()->window();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(opened(), 0);  // nothing to open without a forecast
    ASSERT_TRUE(web.deliverFix());
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(2, 2));  // beyond the rounded corner
    EXPECT_EQ(opened(), 0);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(opened(), 1);
}

// Whether help shows after the pointer rests on the tile, clear of its button.
QStringList helpOverTheTile(ViewHarness& view) {
    QQuickWindow* window = view.root()->window();
    QTest::mouseMove(window, QPoint(100, 20));
    QTest::qWait(1000);  // past the help's delay
    return shownPopupTexts(window);
}

// The tile's help says what a tap does, so it shows only over a forecast.
TEST_F(WeatherWidgetTest, TheTilesHelpShowsOnlyWhereATapOpensTheForecast) {
    auto view = show();
    EXPECT_EQ(helpOverTheTile(*view), QStringList()) << "loading";
    ASSERT_TRUE(web.deliverFix());
    QQuickWindow* window = view->root()->window();
    EXPECT_TRUE(popupTextsBecome(window, {"Otwórz pogodę"}))
        << shownPopupTexts(window).join(", ").toStdString();
}

// Without a weather program a tap opens nothing: the tile says which to
// install at the tap, for a few seconds, and so does its help; one installed
// meanwhile opens from the next time the tile shows.
TEST_F(WeatherWidgetTest, WithoutAWeatherProgramTheTapAndTheHelpSayWhatToInstall) {
    const QString install =
        "Brak aplikacji pogody: zainstaluj gnome-weather albo kweather, by ją stąd otwierać";
    platform.applications.installed.clear();
    auto view = show();
    ASSERT_TRUE(web.deliverFix());
    EXPECT_FALSE(shown(*view, "notice"));
    QQuickWindow* window = view->root()->window();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_TRUE(platform.workspace.launchedIds.isEmpty());
    ASSERT_TRUE(shown(*view, "notice"));
    EXPECT_EQ(text(*view, "noticeText"), install);
    QQuickItem* notice = view->find("noticeText");
    EXPECT_FALSE(notice->property("truncated").toBool());
    EXPECT_LE(notice->property("contentHeight").toReal(), notice->height());
    platform.clock.advance(4);
    EXPECT_FALSE(shown(*view, "notice"));
    EXPECT_TRUE(popupTextsBecome(window, {install}))
        << shownPopupTexts(window).join(", ").toStdString();

    platform.applications.install({"org.kde.kweather", "KWeather", ""});
    view->root()->setVisible(false);
    view->root()->setVisible(true);
    QTest::mouseMove(window, QPoint(100, 20));
    EXPECT_TRUE(popupTextsBecome(window, {"Otwórz pogodę"}))
        << shownPopupTexts(window).join(", ").toStdString();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(platform.workspace.launchedIds, QStringList{"org.kde.kweather"});
}

TEST_F(WeatherWidgetTest, TwoHoursShareTheWholeStrip) {
    web.server.route("/v1/forecast", {200, ForecastFixture(platform.clock.now(), 2).json()});
    auto view = show();
    ASSERT_TRUE(web.deliverFix());
    expectHoursSharingTheStrip(*view, 2);
    EXPECT_EQ(view->findAll("hourLabel").first()->property("text").toString(), "Teraz");
}

TEST_F(WeatherWidgetTest, TheSceneKeepsInsideTheTilesRoundedCorners) {
    // A storm: every layer of the scene draws, clouds and drops up to the edges.
    ForecastFixture storm(platform.clock.now());
    storm.set("current", "weather_code", 95).set("current", "precipitation", 3.0);
    web.server.route("/v1/forecast", {200, storm.json()});
    auto view = show();
    ASSERT_TRUE(web.deliverFix());
    ASSERT_TRUE(falling(*view));
    ASSERT_EQ(view->findAll("cloud").size(), 5);
    // Clouds drift through the top corners as their crossing goes on.
    for (int second = 0; second < 40; second += 4) {
        const QImage picture = view->grab();
        EXPECT_EQ(coveredBeyondCorners(picture, 18), 0) << "after " << second << " s";
        platform.clock.advance(4);
    }
}

TEST_F(WeatherWidgetTest, WithoutLocationItAsksForAccess) {
    platform.location.status = LocationManager::Authorization::denied;
    auto view = show();
    EXPECT_EQ(text(*view, "stateText"), "Pogoda wymaga dostępu do lokalizacji");
    ASSERT_TRUE(shown(*view, "enableLocation"));
    EXPECT_EQ(helpOverTheTile(*view), QStringList()) << "a tap on the tile does nothing";
    QMetaObject::invokeMethod(view->find("enableLocation"), "clicked");
    EXPECT_EQ(platform.location.settingsOpened, 1);
    EXPECT_EQ(text(*view, "stateText"), "Pogoda wymaga dostępu do lokalizacji");
}

TEST_F(WeatherWidgetTest, WhereTheDesktopHasNoLocationSettingsTheButtonTellsHowToAllowBrimlet) {
    platform.location.status = LocationManager::Authorization::denied;
    platform.location.settings = false;
    auto view = show();
    QQuickItem* button = view->find("enableLocation");
    ASSERT_TRUE(shown(*view, "enableLocation"));
    EXPECT_TRUE(button->property("help").toString().contains("[brimlet]"));
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(platform.location.settingsOpened, 0);
    const QString help = text(*view, "stateText");
    EXPECT_TRUE(help.startsWith("Ten pulpit nie ma ustawień lokalizacji.")) << help.toStdString();
    EXPECT_TRUE(help.contains("/etc/geoclue/geoclue.conf"));
    // The help fits the tile: nothing of it runs past the bottom edge.
    QQuickItem* face = view->find("stateFace");
    const QRectF onTile = face->mapRectToItem(view->root(), face->childrenRect());
    EXPECT_LE(onTile.bottom(), view->root()->height()) << onTile.bottom();
    EXPECT_GE(onTile.top(), 0) << onTile.top();
}

// No location service that can answer (none installed, or no system bus
// to reach it) is told apart from a refusal and from a GeoClue that is there
// but silent: each says what it is and what helps, within the tile, and the
// settings open only where they can help.
TEST_F(WeatherWidgetTest, NoLocationServiceIsToldApartFromARefusal) {
    using Authorization = LocationManager::Authorization;
    using Outage = LocationManager::Outage;
    struct Case {
        const char* name;
        Authorization status;
        Outage outage;
        bool settings;
        const char* title;
        int opened;
        const char* help;   // shown once the button found nothing to open; "" for none
        const char* label;  // the button's: what helps
    };
    const char* const refusal = "Pogoda wymaga dostępu do lokalizacji";
    const char* const configure = "sekcję [brimlet] z wierszami allowed=true";
    const char* const install = "Zainstaluj pakiet geoclue-2.0";
    const char* const agent = "Uruchom /usr/libexec/geoclue-2.0/demos/agent";
    const Case cases[] = {
        {"refused, with settings", Authorization::denied, Outage::absent, true, refusal, 1, "",
         "Włącz lokalizację"},
        {"refused, without settings", Authorization::denied, Outage::absent, false, refusal, 0,
         configure, "Włącz lokalizację"},
        {"silent, with settings", Authorization::restricted, Outage::silent, true, refusal, 1, "",
         "Włącz lokalizację"},
        {"silent, without settings", Authorization::restricted, Outage::silent, false, refusal, 0,
         agent, "Włącz lokalizację"},
        {"no service, with settings", Authorization::restricted, Outage::absent, true,
         "Brak usługi lokalizacji", 0, install, "Zainstaluj GeoClue"},
        {"no service, without settings", Authorization::restricted, Outage::absent, false,
         "Brak usługi lokalizacji", 0, install, "Zainstaluj GeoClue"},
        {"installed, no system bus", Authorization::restricted, Outage::unreachable, false,
         "Brak usługi lokalizacji", 0, "nie działa magistrala systemowa D-Bus",
         "Włącz lokalizację"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.location.status = c.status;
        platform.location.outageKind = c.outage;
        platform.location.settings = c.settings;
        platform.location.settingsOpened = 0;
        auto view = show();
        EXPECT_EQ(text(*view, "stateText"), c.title);
        ASSERT_TRUE(shown(*view, "enableLocation"));
        EXPECT_EQ(text(*view, "enableLocationLabel"), c.label);
        QMetaObject::invokeMethod(view->find("enableLocation"), "clicked");
        EXPECT_EQ(platform.location.settingsOpened, c.opened);
        const QString shownText = text(*view, "stateText");
        if (*c.help == 0) {
            EXPECT_EQ(shownText, c.title);
            continue;
        }
        EXPECT_TRUE(shownText.contains(c.help)) << shownText.toStdString();
        // Never the section and its lines run together as one invalid line.
        EXPECT_FALSE(shownText.contains("[brimlet] allowed")) << shownText.toStdString();
        QQuickItem* face = view->find("stateFace");
        const QRectF onTile = face->mapRectToItem(view->root(), face->childrenRect());
        EXPECT_LE(onTile.bottom(), view->root()->height()) << onTile.bottom();
        EXPECT_GE(onTile.top(), 0) << onTile.top();
    }
}

// A missing location service is asked again a minute after it failed: while
// the new answer is awaited, and when it fails the same way, the tile still
// reads as a missing service, never as a refusal.
TEST_F(WeatherWidgetTest, AMissingServiceAskedAgainStillReadsAsMissing) {
    platform.location.status = LocationManager::Authorization::restricted;
    auto view = show();
    EXPECT_EQ(text(*view, "stateText"), "Brak usługi lokalizacji");
    view->root()->setVisible(false);
    platform.clock.advance(61);
    platform.location.status = LocationManager::Authorization::notDetermined;
    view->root()->setVisible(true);
    EXPECT_EQ(platform.location.authorizationRequests, 1);
    EXPECT_EQ(text(*view, "stateText"), "Brak usługi lokalizacji");
    EXPECT_EQ(text(*view, "enableLocationLabel"), "Zainstaluj GeoClue");
    platform.location.setAuthorization(LocationManager::Authorization::restricted);
    EXPECT_EQ(text(*view, "stateText"), "Brak usługi lokalizacji");
    // A refusal that follows reads as one.
    platform.location.setAuthorization(LocationManager::Authorization::denied);
    EXPECT_EQ(text(*view, "stateText"), "Pogoda wymaga dostępu do lokalizacji");
    EXPECT_EQ(text(*view, "enableLocationLabel"), "Włącz lokalizację");
}

// A forecast for the place of the system's time zone says it is approximate.
TEST_F(WeatherWidgetTest, AnApproximatePlaceIsNamedSo) {
    platform.location.approximateFix = true;
    auto view = show();
    ASSERT_TRUE(web.deliverFix());
    EXPECT_EQ(text(*view, "city"), "≈ KRAKÓW");
    QQuickWindow* window = view->root()->window();
    QTest::mouseMove(window, QPoint(100, 20));
    EXPECT_TRUE(popupTextsBecome(
        window, {"Otwórz pogodę. Miejsce przybliżone: według strefy czasowej systemu"}))
        << shownPopupTexts(window).join(", ").toStdString();
}

TEST_F(WeatherWidgetTest, ReducedMotionFreezesTheScene) {
    // Snow: the painted front layer.
    ForecastFixture snow(platform.clock.now());
    web.server.route("/v1/forecast", {200, snow.set("current", "weather_code", 73).json()});
    platform.reduceMotion.set(true);
    auto view = show();
    ASSERT_TRUE(web.deliverFix());
    auto* front = qobject_cast<WeatherSceneItem*>(view->find("frontLayer"));
    ASSERT_TRUE(front);
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(front->ticking());
    // The clouds stand still too, and drift on the motion clock again after.
    const QList<QQuickItem*> clouds = view->findAll("cloud");
    ASSERT_FALSE(clouds.isEmpty());
    const double x = clouds.first()->x();
    platform.clock.advance(1);
    EXPECT_EQ(clouds.first()->x(), x);
    platform.reduceMotion.set(false);
    EXPECT_TRUE(front->ticking());
    platform.clock.advance(1);
    EXPECT_NE(clouds.first()->x(), x);
    view->root()->setVisible(false);
    EXPECT_FALSE(front->ticking());
}

TEST_F(WeatherWidgetTest, AClearDayHoldsNoTimer) {
    Settings::debugWeatherCode.set(0);
    auto view = show();  // no forecast yet: the clear sky of "sun.max.fill" at 09:00
    auto* back = qobject_cast<WeatherSceneItem*>(view->find("backLayer"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->ticking());
    EXPECT_FALSE(shown(*view, "frontLayer"));
    EXPECT_FALSE(shown(*view, "clouds"));
}

class PanelWeatherTest : public ::testing::Test {
protected:
    std::unique_ptr<ViewHarness> show() {
        auto view = std::make_unique<ViewHarness>("PanelWeather.qml", QSize(600, 200));
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        return view;
    }
    double fallOpacity(ViewHarness& view) {
        QQuickItem* fall = view.find("panelPrecipitation");
        return fall ? fall->opacity() : -1;
    }
    FakePlatform platform;
};

TEST_F(PanelWeatherTest, RainFallsOverTheOpenPanel) {
    Settings::debugWeatherCode.set(63);
    Settings::debugRain.set(2.0);
    auto view = show();
    EXPECT_EQ(platform.location.locationRequests, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fallOpacity(*view) == 0.6; }, 5000));
    EXPECT_TRUE(falling(*view));
    // Streaks over the whole width, the sky already full when it opens.
    const QImage picture = view->grab();
    EXPECT_GT(coveredPixels(picture.copy(0, 0, 300, 200)), 150);
    EXPECT_GT(coveredPixels(picture.copy(300, 0, 300, 200)), 150);

    Settings::debugWeatherCode.set(71);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fallOpacity(*view) == 0.7; }, 5000));
    platform.reduceMotion.set(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fallOpacity(*view) == 0; }, 5000));
}

TEST_F(PanelWeatherTest, DryOrHiddenItDrawsNothingAndTakesNoFrames) {
    Settings::debugWeatherCode.set(3);  // overcast
    auto view = show();
    EXPECT_FALSE(shown(*view, "panelPrecipitation"));
    EXPECT_FALSE(MotionClock::shared().isRunning());
    EXPECT_EQ(coveredPixels(view->grab()), 0);

    Settings::debugWeatherCode.set(73);
    ASSERT_TRUE(QTest::qWaitFor([&] { return falling(*view); }, 5000));
    EXPECT_TRUE(MotionClock::shared().isRunning());
    view->root()->setVisible(false);  // the panel closes
    EXPECT_FALSE(falling(*view));
    EXPECT_FALSE(MotionClock::shared().isRunning());
}

TEST_F(PanelWeatherTest, SwitchedOffItNeitherFallsNorAsks) {
    Settings::debugWeatherCode.set(95);
    Settings::panelWeather.set(false);
    auto view = show();
    EXPECT_EQ(platform.location.locationRequests, 0);
    EXPECT_FALSE(shown(*view, "panelPrecipitation"));
}

// Heavy rain over the open notch, in the root view that lays it out.
TEST(PanelWeatherInTheNotch, RainFallsInsideTheOpenPanelsOutlineOnly) {
    FakePlatform platform;
    Settings::debugWeatherCode.set(63);
    Settings::debugRain.set(10.0);
    OpenNotchLooks notch(platform, "classic");
    QQuickItem* fall = notch.find("panelPrecipitation");
    ASSERT_TRUE(fall) << notch.view().errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fall->opacity() == 0.6; }, 5000));
    notch.find("openEffect")->setVisible(false);

    EXPECT_EQ(notch.coveredOutsideTheOutline(), 0);
    // Not for want of drops: inside the outline they are many.
    EXPECT_GT(notch.pixelsChangedBy(fall), 500);
}

}  // namespace
