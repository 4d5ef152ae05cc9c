#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <functional>

#include "core/GraphicsEffects.h"
#include "core/NotchState.h"
#include "core/NotchTheme.h"
#include "core/Skin.h"
#include "core/Symbol.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "support/OpenNotchLooks.h"
#include "support/ViewHarness.h"

namespace {

// One picture of the open notch per theme: the colour where the border runs
// along the bottom edge tells the themes apart.
TEST(ThemeLookViewTest, EachThemeStrokesItsBorderColour) {
    struct Case {
        const char* theme;
        std::function<bool(const QColor&)> border;
    };
    const Case cases[] = {
        {"classic", [](const QColor& c) { return c == QColor(Qt::black); }},
        {"neon", [](const QColor& c) { return c.blue() > 150 && c.blue() > c.red() + 60; }},
        {"bubble", [](const QColor& c) { return c.red() > 60 && qAbs(c.red() - c.blue()) < 50; }},
        {"terminal",
         [](const QColor& c) { return c.green() > c.red() + 30 && c.green() > c.blue(); }},
        {"luxe", [](const QColor& c) { return c.red() > c.green() && c.green() > c.blue() + 30; }},
        {"galaxy", [](const QColor& c) { return c.blue() > c.red() && c.blue() > c.green(); }},
    };
    FakePlatform platform;
    // Over the plain black of the mint skin without glass, with no drop splash.
    platform.defaults.setValue("glassStyle", false);
    platform.defaults.setValue("openAnimation", "spring");
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    state.setIsExpanded(true);
    platform.clock.advance(1);  // past the opening phase
    const QSizeF size = NotchSizes(state).expandedSize();
    for (const Case& c : cases) {
        platform.defaults.setValue("notch.theme", c.theme);
        ViewHarness view("NotchRootView.qml", size.toSize(),
                         {{"notchState", QVariant::fromValue(&state)}});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        const QColor border = view.grab().pixelColor(size.width() / 2, size.height() - 1);
        EXPECT_TRUE(c.border(border))
            << c.theme << ": " << border.name(QColor::HexArgb).toStdString();
    }
}

TEST(ThemeLookViewTest, NeonRepaintsInANewAccentAtOnce) {
    FakePlatform platform;
    platform.defaults.setValue("glassStyle", false);
    platform.defaults.setValue("openAnimation", "spring");
    platform.defaults.setValue("notch.theme", "neon");
    platform.defaults.setValue("skin", "mint");
    NotchState::Geometry plain;
    plain.notchSize = {120, 7};
    NotchState state(plain);
    state.setIsExpanded(true);
    platform.clock.advance(1);
    const QSizeF size = NotchSizes(state).expandedSize();
    ViewHarness view("NotchRootView.qml", size.toSize(),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // The border's glow just inside the bottom edge, and the backdrop's
    // glow at the middle of the bottom.
    const auto border = [&] { return view.grab().pixelColor(size.width() / 2, size.height() - 3); };
    const auto backdrop = [&] {
        return view.grab().pixelColor(size.width() / 2, size.height() - 20);
    };
    EXPECT_GT(border().green(), border().red() + 40);  // mint
    EXPECT_GT(backdrop().green(), backdrop().red());

    Skin::setCurrent(Skin::Kind::Sunset);
    QCoreApplication::processEvents();
    EXPECT_GT(border().red(), border().green() + 40);
    EXPECT_GT(backdrop().red(), backdrop().green());
}

}  // namespace

namespace {

class ThemeMotionInRootView : public ::testing::Test {
protected:
    ThemeMotionInRootView() {
        platform.defaults.setValue("glassStyle", false);
        plain.notchSize = {120, 7};
        state.setIsExpanded(true);
        platform.clock.advance(1);  // past the opening phase
    }
    FakePlatform platform;
    NotchState::Geometry plain;
    NotchState state{plain};
};

TEST_F(ThemeMotionInRootView, GalaxyStarsShineInTheOpenNotch) {
    platform.reduceMotion.set(true);  // the stars hold still for the picture
    const QSize size = NotchSizes(state).expandedSize().toSize();
    auto brightness = [&](const char* theme) {
        platform.defaults.setValue("notch.theme", theme);
        ViewHarness view("NotchRootView.qml", size, {{"notchState", QVariant::fromValue(&state)}});
        // Star 1 sits at (0.919, 0.729) of the notch, 1.6 points in radius.
        const QColor star =
            view.grab().pixelColor(qRound(0.919 * size.width()), qRound(0.729 * size.height()));
        return star.lightnessF();
    };
    EXPECT_GT(brightness("galaxy"), 0.6);
    EXPECT_LT(brightness("classic"), 0.2);
}

// Frame by frame the luxe shine crosses the notch: each frame draws it where
// it is now, inside the notch, and nothing of it beside the notch, where the
// window holds only the desktop behind it.
TEST_F(ThemeMotionInRootView, TheLuxeShineMovesInsideTheNotchOnly) {
    platform.defaults.setValue("notch.theme", "luxe");
    const QSize open = NotchSizes(state).expandedSize().toSize();
    ViewHarness view("NotchRootView.qml", open + QSize(400, 0),
                     {{"notchState", QVariant::fromValue(&state)}});
    QQuickItem* motion = view.find("motion");
    ASSERT_NE(motion, nullptr) << view.errors().toStdString();
    view.find("shadow")->setVisible(false);
    const QRect beside(0, 0, 150, open.height());
    const QImage before = view.shown();
    int brightestBeside = 0;
    bool moved = false;
    // The shine crosses the notch and 300 points more in 2.2 s.
    for (int step = 0; step < 10; ++step) {
        platform.clock.advance(0.25);
        motion->update();
        const QImage frame = view.shown();
        for (int y = beside.top(); y <= beside.bottom(); ++y)
            for (int x = beside.left(); x <= beside.right(); ++x)
                brightestBeside = std::max(brightestBeside, qGray(frame.pixel(x, y)));
        moved = moved || frame != before;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(brightestBeside, 0);
}

TEST_F(ThemeMotionInRootView, TakesFramesOnlyWhileShownAndMoving) {
    platform.defaults.setValue("notch.theme", "bubble");
    ViewHarness view("NotchRootView.qml", NotchSizes(state).expandedSize().toSize(),
                     {{"notchState", QVariant::fromValue(&state)}});
    QQuickItem* motion = view.find("motion");
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->property("moving").toBool());

    platform.reduceMotion.set(true);
    EXPECT_FALSE(motion->property("moving").toBool());
    platform.reduceMotion.set(false);
    EXPECT_TRUE(motion->property("moving").toBool());

    state.setIsExpanded(false);
    EXPECT_FALSE(motion->property("moving").toBool());
    platform.defaults.setValue("notch.theme", "classic");
    state.setIsExpanded(true);
    platform.clock.advance(1);
    EXPECT_FALSE(motion->property("moving").toBool());
}

}  // namespace

namespace {

// The font families of every text of the view that is not a symbol: labels,
// marquees and the buttons' own labels.
QStringList textFamilies(QQuickItem* item) {
    QStringList out;
    const QVariant font = item->property("font");
    const QVariant buttonFamily = item->property("fontFamily");
    QString family;
    if (font.typeId() == QMetaType::QFont) family = font.value<QFont>().family();
    if (buttonFamily.typeId() == QMetaType::QString) family = buttonFamily.toString();
    if (!family.isEmpty() && family != Symbol::fontFamily()) out << family;
    for (QQuickItem* child : item->childItems()) out << textFamilies(child);
    return out;
}

TEST(ThemeLookViewTest, TheOpenNotchsTextsTakeTheThemesFontAtOnce) {
    FakePlatform platform;
    OpenNotchLooks notch(platform, "classic");
    QQuickItem* content = notch.find("expandedContent");
    ASSERT_NE(content, nullptr) << notch.view().errors().toStdString();
    const struct {
        const char* theme;
        QString family;
    } cases[] = {
        {"classic", "sans-serif"},
        {"terminal", "monospace"},
        {"luxe", "serif"},
        {"bubble", NotchTheme::familyOf(NotchTheme::FontDesign::Rounded)},
    };
    QList<QStringList> shown;
    for (const auto& c : cases) {
        platform.defaults.setValue("notch.theme", c.theme);
        QCoreApplication::processEvents();
        shown << textFamilies(content);
        ASSERT_EQ(shown.last().size(), shown.first().size());
    }
    ASSERT_FALSE(shown.first().isEmpty());
    // Each text follows the theme, unless it keeps a face of its own in
    // every theme (monospaced digits, say); none keeps the plain default.
    int following = 0;
    for (qsizetype i = 0; i < shown.first().size(); ++i) {
        bool follows = true;
        bool own = true;
        for (size_t k = 0; k < std::size(cases); ++k) {
            follows = follows && shown[k][i] == cases[k].family;
            own = own && shown[k][i] == shown[0][i];
        }
        following += follows;
        EXPECT_TRUE(follows || (own && shown[0][i] != QGuiApplication::font().family()))
            << "text " << i << " shows " << shown[0][i].toStdString() << ", "
            << shown[1][i].toStdString() << ", " << shown[2][i].toStdString();
    }
    EXPECT_GT(following, shown.first().size() / 2);
}

// The ink a font lays down for a text: the sum of its pixels' coverage.
double inkOf(const QFont& font, const QString& text) {
    QImage image(120, 60, QImage::Format_Grayscale8);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.constScanLine(y)[x] / 255.0;
    return ink;
}

// Each theme card's sample day is drawn bold in its theme's type: the face
// drawn lays down plainly more ink than the same type's regular, as a bold
// of the default sans does.
TEST(ThemeLookViewTest, EachThemesSampleDayIsDrawnBold) {
    for (const char* theme : {"classic", "neon", "bubble", "terminal", "luxe", "galaxy"}) {
        FakePlatform platform;
        ViewHarness view("ThemePreview.qml", QSize(200, 74), {{"theme", theme}});
        QQuickItem* sample = view.find("sample");
        ASSERT_NE(sample, nullptr) << view.errors().toStdString();
        const QFont drawn = sample->property("font").value<QFont>();
        QFont regular = drawn;
        regular.setWeight(QFont::Normal);
        const QString text = sample->property("text").toString();
        EXPECT_GE(inkOf(drawn, text), 1.4 * inkOf(regular, text))
            << theme << " draws " << QFontInfo(drawn).family().toStdString() << " "
            << QFontInfo(drawn).styleName().toStdString();
    }
}

// Where no shader runs, the terminal's green is multiplied in by the painter.
TEST(ThemeLookViewTest, TerminalMultipliesTheOpenContentGreen) {
    const struct {
        const char* theme;
        QColor white;
    } cases[] = {
        {"classic", QColor(255, 255, 255)},
        {"terminal", QColor::fromRgbF(0.35f, 1.0f, 0.5f)},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        OpenNotchLooks notch(platform, c.theme);
        const QColor shown = notch.whiteInContent();
        EXPECT_NEAR(shown.red(), c.white.red(), 6) << c.theme;
        EXPECT_NEAR(shown.green(), c.white.green(), 6) << c.theme;
        EXPECT_NEAR(shown.blue(), c.white.blue(), 6) << c.theme;
    }
}

// A frame that repaints part of the open content multiplies only that part
// anew: the rest keeps the green it has.
TEST(ThemeLookViewTest, TerminalMultipliesEachPixelOnce) {
    FakePlatform platform;
    OpenNotchLooks notch(platform, "terminal");
    QQuickItem* content = notch.find("expandedContent");
    ASSERT_NE(content, nullptr) << notch.view().errors().toStdString();
    ASSERT_FALSE(content->childItems().isEmpty());
    QQuickItem* blinker = notch.view().add(
        "Rectangle { x: 300; y: 60; width: 10; height: 10; z: 1000; color: \"white\" }",
        content->childItems().first());
    notch.whiteInContent();
    const QPoint white = content->mapToScene({120, 70}).toPoint();
    const QColor first = notch.view().shown().pixelColor(white);
    EXPECT_NEAR(first.red(), 89, 6);
    for (const char* colour : {"red", "blue", "white"}) {
        blinker->setProperty("color", QColor(colour));
        EXPECT_EQ(notch.view().shown().pixelColor(white).name(), first.name()) << colour;
    }
}

// The moving decorations run across the whole frame: the outline keeps them
// off the margins beside its flared top corners.
TEST(ThemeLookViewTest, MovingDecorationsKeepInsideTheOutline) {
    for (const char* theme : {"terminal", "luxe", "bubble"}) {
        FakePlatform platform;
        OpenNotchLooks notch(platform, theme);
        EXPECT_EQ(notch.opacityBesideTheSides(platform), 0) << theme;
    }
}

// Where no shader runs, the painter blurs the mist's content.
TEST(ThemeLookViewTest, MistBlursTheContentOnTheWay) {
    FakePlatform platform;
    EXPECT_GE(mistEdgeWidth(platform, 0.5), 6);
    EXPECT_LE(mistEdgeWidth(platform, 1), 2);
}

// Brimlet picks the software renderer itself where OpenGL would only be
// rasterized on the processor: its views must see that no shader runs,
// or the terminal's shader-only multiply leaves the open content empty.
TEST(ThemeLookViewTest, TheSoftwareRendererPickedByTheAppRunsTheFallbacks) {
    const QByteArray named = qgetenv("QT_QUICK_BACKEND");
    qunsetenv("QT_QUICK_BACKEND");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    const QColor green = QColor::fromRgbF(0.35f, 1.0f, 0.5f);
    EXPECT_FALSE(GraphicsEffects::available());
    {
        FakePlatform platform;
        OpenNotchLooks notch(platform, "terminal");
        const QColor shown = notch.whiteInContent();
        EXPECT_NEAR(shown.red(), green.red(), 6);
        EXPECT_NEAR(shown.green(), green.green(), 6);
        EXPECT_NEAR(shown.blue(), green.blue(), 6);
    }
    qputenv("QT_QUICK_BACKEND", named);
}

}  // namespace
