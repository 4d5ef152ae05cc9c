#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "weather/WeatherAppLink.h"

namespace {

TEST(WeatherLink, OpensTheSiblingApplicationThroughItsUrl) {
    FakePlatform platform;
    platform.workspace.urlHandlers.insert("horavel", "com.quillfen.Horavel");
    openWeatherApp();
    EXPECT_EQ(platform.workspace.openedUrls, QList<QUrl>{QUrl("horavel://weather")});
    EXPECT_TRUE(platform.workspace.launchedIds.isEmpty());
}

TEST(WeatherLink, WithoutTheSiblingTheDesktopWeatherApplicationOpens) {
    FakePlatform platform;
    openWeatherApp();
    EXPECT_TRUE(platform.workspace.openedUrls.isEmpty());
    EXPECT_EQ(platform.workspace.launchedIds, QStringList{"org.gnome.Weather"});
}

}  // namespace
