/*
 * Loads the calendar card, the today page and the skin picker from QML over a fake platform and
 * checks the text, fonts, geometry and pixels they show. The CalendarPage fixture sets the time
 * zone, locale and platform first; a test then opens a view and finds its items by object name.
 * State travels through shared objects: locate() feeds the weather service, the fake clock drives
 * the date, and Settings holds the skin. So clock, place or setting has to be changed before the
 * step that checks its effect. The decoration tests call CalendarPaperPainter directly, without a
 * view.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QTest>
#include <algorithm>

#include "calendar/Almanac.h"
#include "calendar/CalendarPaper.h"
#include "calendar/CalendarService.h"
#include "calendar/CalendarSkin.h"
#include "core/NotchTheme.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/TimeZoneScope.h"
#include "support/ViewHarness.h"
#include "support/ZodiacInk.h"
#include "weather/WeatherService.h"
#include "widgets/CalendarCardModel.h"
#include "widgets/CalendarPaperPainter.h"

namespace {

using Skin = CalendarSkin::Kind;

// Changes the default locale of the whole process. The destructor sets the C locale, not the one
// that was in force before, so when a nested scope ends the outer scope's locale does not come
// back.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

QDateTime at(int y, int m, int d, int h = 12, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// A missing item is reported by name and gives an empty string. EXPECT is needed here, as the
// ASSERT macros work only in functions that return void.
QString text(ViewHarness& view, const char* item) {
    QQuickItem* found = view.find(item);
    EXPECT_TRUE(found) << item;
    return found ? found->property("text").toString() : QString();
}

// False for a hidden item and for a missing one alike. isVisible() also counts the parents, so an
// item inside a hidden parent is not shown.
bool shown(ViewHarness& view, const char* item) {
    QQuickItem* found = view.find(item);
    return found && found->isVisible();
}

// The point is in the item's own coordinates and is mapped to the scene, because the click is sent
// to the window. On a null item the ASSERT leaves just this helper; the calling test runs on.
void click(QQuickItem* item, QPointF at) {
    ASSERT_TRUE(item);
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
}

// Warsaw, in Polish, with the weather service's place unknown.
class CalendarPage : public testing::Test {
protected:
    CalendarPage() {
        // The reverse geocoder asks nobody outside this machine.
        Settings::geocoderAddress.set("http://127.0.0.1:9");
        Settings::forecastAddress.set("http://127.0.0.1:9");
    }

    std::unique_ptr<ViewHarness> card(const QDateTime& date, const QString& skin,
                                      QSize size = QSize(152, 190)) {
        auto view = std::make_unique<ViewHarness>("CalendarCard.qml", size,
                                                  QVariantMap{{"date", date}, {"skin", skin}});
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        return view;
    }

    // The refresh comes before the position is delivered. The event loop runs last, so that queued
    // updates reach a view that is already open before the caller looks at it.
    void locate(double latitude, double longitude) {
        WeatherService::shared().refresh();
        platform.location.deliver({GeoCoordinate{latitude, longitude}});
        QCoreApplication::processEvents();
    }

    TimeZoneScope zone{"Europe/Warsaw"};
    LocaleScope polish{QLocale(QLocale::Polish, QLocale::Poland)};
    FakePlatform platform;
};

TEST(CalendarDecorations, RulesFillThePageHeight) {
    const QList<double> rules = CalendarPaperPainter::notebookRules(142);
    // Evenly spaced, the rules lie 9 apart: 13 + 14 * 9 = 139 is the fifteenth, and the next, at
    // 148, would pass the height of 142. A page exactly 13 high has none, so a rule on the very
    // edge is left out.
    ASSERT_EQ(rules.size(), 15);
    EXPECT_EQ(rules.first(), 13);
    EXPECT_EQ(rules.last(), 139);
    EXPECT_TRUE(CalendarPaperPainter::notebookRules(13).isEmpty());

    const QList<CalendarPaperPainter::NewspaperRow> rows =
        CalendarPaperPainter::newspaperRows(QSizeF(148, 142));
    // The rows start at y = 8 and lie 4 apart. The expected 35 equals 142 / 4 rounded down, which
    // puts the last row at 144; a height of 3 gives no row by the same sum.
    ASSERT_EQ(rows.size(), 35);
    EXPECT_EQ(rows.last().y, 8 + 4 * 34);  // below the page, clipped by it
    for (const auto& row : rows) {
        EXPECT_GE(row.length, 0.35 * 148);
        EXPECT_LT(row.length, 0.45 * 148);
    }
    EXPECT_TRUE(CalendarPaperPainter::newspaperRows(QSizeF(148, 3)).isEmpty());
}

TEST_F(CalendarPage, WithoutAPlaceTheHeaderHoldsTheCounterAlone) {
    auto view = card(at(2026, 3, 15), "classic");
    // 15 March is day 31 + 28 + 15 = 74, which leaves 365 - 74 = 291 days of the year.
    EXPECT_EQ(text(*view, "dayOfYear"), "74 + 291");
    EXPECT_FALSE(view->find("sunRow"));
    EXPECT_FALSE(view->find("moonRow"));
    EXPECT_EQ(text(*view, "month"), "MARZEC");
    EXPECT_EQ(text(*view, "year"), "2026");
    EXPECT_EQ(text(*view, "dayNumber"), "15");
    EXPECT_EQ(text(*view, "weekday"), "Niedziela");
    EXPECT_EQ(text(*view, "zodiacName"), "Ryby");
    // U+2653 is the sign of Pisces; the variation selector U+FE0E after it asks for the text form
    // of the glyph instead of the emoji.
    EXPECT_EQ(text(*view, "zodiacGlyph"), QString(QChar(0x2653)) + QChar(0xFE0E));
    EXPECT_EQ(text(*view, "nameDay"), "Longina, Klemensa, Ludwiki");
    EXPECT_EQ(text(*view, "saying"), "W marcu jak w garncu");
    EXPECT_TRUE(shown(*view, "sayingRule"));

    // The rows come as soon as the weather service knows the place.
    locate(52.23, 21.01);
    ASSERT_TRUE(view->find("sunRow"));
    const QList<QQuickItem*> times = view->findAll("times");
    ASSERT_EQ(times.size(), 2);
    EXPECT_EQ(times[0]->property("text").toString(), "05:51-17:39");
}

TEST(CalendarPageSign, TheSignIsDrawnInThePagesColours) {
    ZodiacInk::expectSignInThePagesColours();
}

TEST_F(CalendarPage, MissingTimesShowAsDashes) {
    EXPECT_EQ(CalendarCardModel::timeText(std::nullopt), "–");
    EXPECT_EQ(CalendarCardModel::timeText(at(2026, 6, 1, 6, 5)), "06:05");

    // Here the place is known before the card is made. At 78 degrees north the sun does not rise
    // on 21 December, so both times are missing: a dash, the joining hyphen and another dash.
    locate(78.2, 15.6);
    auto view = card(at(2026, 12, 21), "night");
    const QList<QQuickItem*> times = view->findAll("times");
    ASSERT_EQ(times.size(), 2);
    EXPECT_EQ(times[0]->property("text").toString(), "–-–");
}

TEST_F(CalendarPage, ADayWithoutSayingOrNameDaysShowsNeither) {
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    auto view = card(at(2024, 12, 31), "classic");
    EXPECT_EQ(text(*view, "dayOfYear"), "366 + 0");
    EXPECT_EQ(text(*view, "zodiacName"), "Steinbock");
    EXPECT_FALSE(shown(*view, "nameDay"));
    EXPECT_FALSE(shown(*view, "sayingRule"));
    EXPECT_FALSE(shown(*view, "saying"));
    // The flexible space follows the weekday at once.
    QQuickItem* weekday = view->find("weekday");
    QQuickItem* filler = view->find("filler");
    ASSERT_TRUE(weekday && filler);
    // The hidden name days and saying must leave neither height nor spacing behind.
    EXPECT_NEAR(filler->y(), weekday->y() + weekday->height(), 0.01);
}

TEST_F(CalendarPage, EachSkinPrintsInItsOwnColoursAndFonts) {
    struct Case {
        Skin skin;
        NotchTheme::FontDesign design;
        // How far the middle of the digits' ink lies below the middle of their frame. The frame's
        // middle is 47 / 2 = 23.5, so 8 puts the ink's centre at 31.5 and -6 at 17.5.
        double dayNumberShift;
        // The installed face closest to the skin's own.
        const char* dayNumberFamily;
    };
    using D = NotchTheme::FontDesign;
    const Case cases[] = {
        {Skin::classic, D::Serif, 0, "Old Standard TT"},
        {Skin::vintage, D::Serif, 0, "Old Standard TT"},
        {Skin::kraft, D::Serif, 8, "Roboto Slab"},
        {Skin::newspaper, D::Serif, 0, "Liberation Serif"},
        {Skin::notebook, D::Serif, 0, "Humor Sans"},
        {Skin::graph, D::Rounded, -6, "Comic Neue"},
        {Skin::blueprint, D::Monospaced, 0, "DejaVu Sans Mono"},
        {Skin::night, D::Serif, 0, "GFS Didot"},
        {Skin::rose, D::Rounded, 0, "Dancing Script"},
        {Skin::parchment, D::Serif, 0, "Berenika"},
    };
    for (const Case& c : cases) {
        const QString raw = CalendarSkin::rawValue(c.skin);
        SCOPED_TRACE(raw.toStdString());
        auto view = card(at(2026, 12, 16), raw);
        QQuickItem* number = view->find("dayNumber");
        ASSERT_TRUE(number);
        EXPECT_EQ(number->property("color").value<QColor>(), CalendarSkin::accentColor(c.skin));
        const QFont font = number->property("font").value<QFont>();
        // QFontInfo tells which installed face the request resolved to, while QFont would only
        // repeat the family asked for. The names above therefore depend on the fonts installed
        // where the test runs.
        const QFontInfo face(font);
        EXPECT_EQ(face.family(), c.dayNumberFamily);
        // The digits' ink is moved by the skin's offset from the middle of
        // their 47 high frame, and stays off the weekday's letters below it.
        const QRectF ink =
            QFontMetricsF(font).tightBoundingRect(number->property("text").toString());
        // tightBoundingRect() is relative to the baseline, with negative y above it. Adding the
        // baseline's position gives the ink in the coordinates of the number's parent.
        const double baseline = number->y() + number->baselineOffset();
        const double frame = 47;
        EXPECT_NEAR(baseline + ink.center().y() - frame / 2, c.dayNumberShift, 0.5);
        QQuickItem* weekday = view->find("weekday");
        const QRectF letters =
            QFontMetricsF(weekday->property("font").value<QFont>())
                .tightBoundingRect(weekday->property("text").toString())
                .translated(0, weekday->mapToItem(number->parentItem(), QPointF()).y() +
                                   weekday->baselineOffset());
        EXPECT_LE(baseline + ink.bottom(), letters.top() + 0.5);
        EXPECT_EQ(view->find("weekday")->property("font").value<QFont>().family(),
                  QFont(NotchTheme::familyOf(c.design)).family());
        EXPECT_EQ(view->find("month")->property("color").value<QColor>(),
                  CalendarSkin::inkColor(c.skin));

        // A spot of the page below the text shows this skin's paper, darkened
        // by the multiplied grain as far as the skin is worn (and crossed by
        // its ruling, if any).
        const QImage picture = view->grab().convertToFormat(QImage::Format_RGB32);
        const double scale = picture.width() / 152.0;
        // These become the mean of 8 * 8 = 64 picture pixels, hence the division by 64. A single
        // pixel could land on a dark grain or a ruled line.
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QColor pixel =
                    picture.pixelColor(QPoint(int(45 * scale) + x, int(160 * scale) + y));
                r += pixel.red() / 64.0;
                g += pixel.green() / 64.0;
                b += pixel.blue() / 64.0;
            }
        const QColor paper = CalendarSkin::paperColor(c.skin);
        // A wear of 0 leaves the paper's colour as it is. A wear of 0.5 would give 1 - 0.6 * 0.5 *
        // 0.49 = 0.853, so a red of 200 would be expected near 171.
        const double darkening = 1 - 0.6 * CalendarSkin::wear(c.skin) * 0.49;
        EXPECT_LT(std::abs(r - paper.red() * darkening) + std::abs(g - paper.green() * darkening) +
                      std::abs(b - paper.blue() * darkening),
                  50)
            << r << " " << g << " " << b;
    }
}

TEST_F(CalendarPage, ATwoDigitDayFitsUncut) {
    auto view = card(at(2026, 12, 28), "classic", QSize(60, 190));
    QQuickItem* number = view->find("dayNumber");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->property("text").toString(), "28");
    EXPECT_GE(number->width(), number->property("contentWidth").toDouble());
    EXPECT_FALSE(number->clip());
    EXPECT_FALSE(number->parentItem()->clip());
}

// The longest saying of the year, in two lines, ends above the page's curled
// corner in every skin, at the sizes the today page and the skin picker give
// the page: the corner is drawn over the page's content.
TEST_F(CalendarPage, TheSayingEndsAboveTheCurledCorner) {
    // The strict comparison keeps the earliest of several sayings of equal length. Length is
    // counted in characters, not in drawn width.
    QDate longest(2026, 1, 1);
    for (QDate day = longest; day.year() == 2026; day = day.addDays(1))
        if (Almanac::saying(day).size() > Almanac::saying(longest).size()) longest = day;
    for (Skin skin : CalendarSkin::allCases()) {
        for (const QSize size : {QSize(152, 150), QSize(148, 142)}) {
            const QString raw = CalendarSkin::rawValue(skin);
            SCOPED_TRACE(raw.toStdString() + " " + std::to_string(size.height()));
            auto view = card(QDateTime(longest, QTime(12, 0)), raw, size);
            // Grabbing renders a frame, so layout work put off until the next frame is done before
            // the geometry is read.
            view->grab();
            QQuickItem* saying = view->find("saying");
            ASSERT_TRUE(saying && saying->isVisible());
            ASSERT_GE(saying->property("lineCount").toInt(), 2);
            // The lines' box, centred in the item as the text is.
            const double width = saying->property("contentWidth").toDouble();
            // In an item 120 wide, text 100 wide gives a box from x = 10 to 110. Taking the whole
            // item would count its empty sides as text near the corner.
            const QRectF lines = saying->mapRectToItem(
                view->root(), QRectF((saying->width() - width) / 2, 0, width,
                                     saying->property("contentHeight").toDouble()));
            const QPainterPath corner =
                CalendarPaper::dogEarPath(QPointF(size.width(), size.height()));
            const QRectF ear = corner.boundingRect();
            // The path itself is tested; its bounding box serves the message alone. Text may enter
            // that box as long as it stays off the path's area.
            EXPECT_FALSE(corner.intersects(lines))
                << "the saying's lines end at " << lines.bottom() << " and reach " << lines.right()
                << "; the corner takes from " << ear.left() << ", " << ear.top();
        }
    }
}

TEST_F(CalendarPage, TheTodayPageFollowsTheSettingAndTurnsOverAtMidnight) {
    // It is 23:59:30, set before the service starts and the page opens.
    platform.clock.setNow(at(2026, 12, 16, 23, 59).addSecs(30));
    CalendarService::shared().start();
    ViewHarness view("TodayPage.qml", QSize(200, 190));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* page = view.find("todayCard");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->property("skin").toString(), "classic");
    EXPECT_EQ(page->width(), 152);
    EXPECT_EQ(page->x(), 24);
    EXPECT_EQ(text(view, "dayNumber"), "16");

    Settings::calendarSkin.set("night");
    EXPECT_EQ(page->property("skin").toString(), "night");
    EXPECT_EQ(view.find("weekday")->property("color").value<QColor>(),
              CalendarSkin::accentColor(Skin::night));
    Settings::calendarSkin.set("velvet");
    EXPECT_EQ(view.find("weekday")->property("color").value<QColor>(),
              CalendarSkin::accentColor(Skin::classic));

    platform.clock.advance(59);
    // After 59 seconds it is 00:00:29 on the 17th, yet the page still shows 16. The number changes
    // one second later, a full minute after the page was opened, so the page may lag behind
    // midnight by less than a minute.
    EXPECT_EQ(text(view, "dayNumber"), "16");
    platform.clock.advance(1);
    EXPECT_EQ(text(view, "dayNumber"), "17");

    // A click anywhere, even beside the paper, goes back to today.
    CalendarService::shared().shiftMonth(-3);
    // x = 4 is left of the paper, which starts at 24. The click restores both the month, paged
    // back to September, and the selected day, now the 17th because midnight has passed.
    click(view.root(), QPointF(4, 100));
    EXPECT_EQ(CalendarService::shared().shownMonth().date(), QDate(2026, 12, 1));
    EXPECT_EQ(CalendarService::shared().selectedDay().date(), QDate(2026, 12, 17));
}

TEST_F(CalendarPage, TheHiddenTodayPageRunsNoClock) {
    ViewHarness view("TodayPage.qml", QSize(200, 190));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    // The test compares changes in the count, so other timers on the clock do not matter. Hiding
    // the page must stop one timer and showing it must start one again.
    const int running = platform.clock.activeTimerCount();
    view.root()->setVisible(false);
    EXPECT_EQ(platform.clock.activeTimerCount(), running - 1);
    view.root()->setVisible(true);
    EXPECT_EQ(platform.clock.activeTimerCount(), running);
}

TEST_F(CalendarPage, ThePickerStoresTheTappedSkin) {
    // No skin has this name, so the classic tile shows as selected while "velvet" is still stored.
    // Tapping classic must therefore write the setting even though the tile already looks chosen.
    Settings::calendarSkin.set("velvet");
    ViewHarness view("CalendarSkinPicker.qml", QSize(340, 1000));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_EQ(view.findAll("skinPreview").size(), 10);
    const auto tile = [&](const char* raw) { return view.find(QString("skinTile-") + raw); };
    ASSERT_TRUE(tile("classic") && tile("night") && tile("parchment"));
    // Five rows of two.
    EXPECT_EQ(tile("night")->y(), tile("blueprint")->y());
    EXPECT_GT(tile("parchment")->y(), tile("night")->y());
    EXPECT_GT(tile("night")->x(), tile("blueprint")->x());
    EXPECT_EQ(tile("classic")->property("selected").toBool(), true);
    EXPECT_EQ(tile("night")->property("selected").toBool(), false);

    click(tile("classic"), QPointF(20, 20));
    EXPECT_EQ(Settings::calendarSkin.stored(), "classic");
    click(tile("night"), QPointF(80, 80));  // on the preview: it takes no clicks
    EXPECT_EQ(Settings::calendarSkin.stored(), "night");
    EXPECT_TRUE(tile("night")->property("selected").toBool());
    EXPECT_FALSE(tile("classic")->property("selected").toBool());
    // The border is an object of its own, so its width is read through that QObject.
    EXPECT_EQ(tile("night")->property("border").value<QObject*>()->property("width").toDouble(), 2);
}

}  // namespace
