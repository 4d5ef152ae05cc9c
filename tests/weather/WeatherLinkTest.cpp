/*
 * Checks which weather application a click would open, using the fake platform's records of opened
 * URLs and launched applications. A registered handler for the sibling's URL scheme comes first,
 * then the installed desktop applications. `hasWeatherApp` and `openWeatherApp` have to agree.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "weather/WeatherAppLink.h"

namespace {

TEST(WeatherLink, OpensTheSiblingApplicationThroughItsUrl) {
    FakePlatform platform;
    platform.workspace.urlHandlers.insert("horavel", "com.quillfen.Horavel");
    // Installed as well, to show that the sibling wins and nothing else is launched beside it.
    platform.applications.install({"org.gnome.Weather", "Weather", ""});
    EXPECT_TRUE(hasWeatherApp());
    EXPECT_TRUE(openWeatherApp());
    EXPECT_EQ(platform.workspace.openedUrls, QList<QUrl>{QUrl("horavel://weather")});
    EXPECT_TRUE(platform.workspace.launchedIds.isEmpty());
}

// Without the sibling, the desktop's own weather application opens: GNOME's
// before KDE's; without any, nothing opens and the answer says so.
TEST(WeatherLink, WithoutTheSiblingTheDesktopsWeatherApplicationOpens) {
    struct Case {
        QStringList installed;
        QString launched;
    };
    // The first row lists KDE's application first, so the order of installing cannot be what
    // decides.
    for (const Case& c : {Case{{"org.kde.kweather", "org.gnome.Weather"}, "org.gnome.Weather"},
                          Case{{"org.kde.kweather"}, "org.kde.kweather"}, Case{{}, {}}}) {
        SCOPED_TRACE(c.installed.join(",").toStdString());
        // A new platform for each row, so that its installed and launched lists start empty.
        FakePlatform platform;
        for (const QString& id : c.installed) platform.applications.install({id, id, ""});
        EXPECT_EQ(hasWeatherApp(), !c.launched.isEmpty());
        EXPECT_EQ(openWeatherApp(), !c.launched.isEmpty());
        EXPECT_TRUE(platform.workspace.openedUrls.isEmpty());
        EXPECT_EQ(platform.workspace.launchedIds,
                  c.launched.isEmpty() ? QStringList() : QStringList{c.launched});
    }
}

}  // namespace
