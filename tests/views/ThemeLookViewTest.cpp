#include <gtest/gtest.h>

#include <functional>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"
#include "views/Skin.h"

namespace {

// One picture of the notch per theme: the colour where the border runs along
// the bottom edge tells the themes apart.
TEST(ThemeLookViewTest, EachThemeStrokesItsBorderColour) {
    struct Case {
        const char* theme;
        std::function<bool(const QColor&)> border;
    };
    const Case cases[] = {
        {"classic", [](const QColor& c) { return c == QColor(Qt::black); }},
        {"neon", [](const QColor& c) { return c.blue() > 150 && c.blue() > c.red() + 60; }},
        {"bubble", [](const QColor& c) { return c.red() > 60 && qAbs(c.red() - c.blue()) < 50; }},
        {"terminal", [](const QColor& c) { return c.green() > c.red() + 30 && c.green() > c.blue(); }},
        {"luxe", [](const QColor& c) { return c.red() > c.green() && c.green() > c.blue() + 30; }},
        {"galaxy", [](const QColor& c) { return c.blue() > c.red() && c.blue() > c.green(); }},
    };
    FakePlatform platform;
    Skin::setCurrent(Skin::Kind::Ocean);  // neon glows in the accent
    for (const Case& c : cases) {
        platform.defaults.setValue("notch.theme", c.theme);
        ViewHarness view("NotchWindow.qml", QSize(240, 60),
                         {{"notchWidth", 240}, {"notchHeight", 60}, {"topRadius", 6},
                          {"bottomRadius", 12}});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        const QColor border = view.grab().pixelColor(120, 59);
        EXPECT_TRUE(c.border(border)) << c.theme << ": " << border.name(QColor::HexArgb).toStdString();
    }
}

}  // namespace
