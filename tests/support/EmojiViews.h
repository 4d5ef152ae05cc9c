#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "core/NotchState.h"
#include "core/NotchTab.h"
#include "fakes/FakePlatform.h"
#include "notch/Holiday.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "support/NowPlayingFixtures.h"
#include "support/ViewHarness.h"

// The views that show emoji, each grabbed where its emoji lie: on the
// scene graph the binary runs with (software or OpenGL), every one of them
// must show its emoji in their own colours, not as glyphs of one colour.
namespace EmojiViews {

// Of the pixels of a picture that its paint covers (at any colour of the
// background), how many are far from grey: a colour emoji's, not those of a
// glyph drawn in one grey (or black, or white).
struct Coverage {
    int covered = 0;
    int colourful = 0;
};

inline Coverage coverage(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    Coverage c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) <= 40) continue;
            ++c.covered;
            const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
            const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
            c.colourful += high - low > 20;
        }
    return c;
}

inline NotchState::Geometry collapsedNotch() {
    NotchState::Geometry g;
    g.notchSize = QSizeF(200, 32);
    g.hasNotch = true;
    return g;
}

// The pet's coffee and popcorn badges in the collapsed notch.
inline void expectPetBadgesInColour() {
    FakePlatform platform;
    NotchState notch{collapsedNotch()};
    for (const char* mood : {"coffee", "watching"}) {
        SCOPED_TRACE(mood);
        platform.defaults.setValue("debugPet", mood);
        ViewHarness row("CollapsedPetView.qml", QSize(300, 32),
                        {{"notchState", QVariant::fromValue(&notch)}});
        ASSERT_NE(row.root(), nullptr) << row.errors().toStdString();
        QQuickItem* badge = row.find("badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_GT(coverage(row.grab(badge)).colourful, 10);
    }
}

// The holiday badge at both ends of the collapsed notch, and the emoji
// drifting through the open notch's holiday layer: Christmas' snowflake and
// Valentine's heart are also glyphs of the text faces.
inline void expectHolidayEmojiInColour() {
    FakePlatform platform;
    platform.clock.setNow(QDateTime(QDate(2026, 12, 24), QTime(18, 0), Qt::UTC));
    for (const char* holiday : {"christmas", "valentine"}) {
        SCOPED_TRACE(holiday);
        ViewHarness badge(
            "CollapsedHolidayView.qml", QSize(261, 32),
            {{"holiday", QVariant::fromValue(*Holiday::make(holiday))}, {"notchHeight", 32}});
        ASSERT_NE(badge.root(), nullptr) << badge.errors().toStdString();
        for (const char* side : {"leftSymbol", "rightSymbol"}) {
            QQuickItem* symbol = badge.find(side);
            ASSERT_NE(symbol, nullptr);
            EXPECT_GT(coverage(badge.grab(symbol)).colourful, 20) << side;
        }

        ViewHarness layer(
            "HolidayLayer.qml", QSize(400, 200),
            {{"holiday", QVariant::fromValue(*Holiday::make(holiday))}, {"reduceMotion", false}});
        ASSERT_NE(layer.root(), nullptr) << layer.errors().toStdString();
        // Above the gradient only the emoji leave paint, and all of it is
        // in colour.
        const Coverage top = coverage(layer.grab().copy(0, 0, 400, 60));
        EXPECT_GT(top.covered, 16 * 5);
        EXPECT_GE(top.colourful, top.covered * 0.97) << top.covered;
    }
}

// Today's holiday in the open notch's header: its whole name beside the
// tabs on Dom, its emoji alone beside the player on the calendar board.
// The label's text takes the default face, which has no colour emoji: they
// come from its fallbacks, however many faces the machine has.
inline void expectHeaderHolidayInColour() {
    using Tab = NotchTab::Tab;
    struct Case {
        Tab tab;
        bool playing;
        const char* label;
    };
    for (const Case& c :
         {Case{Tab::Nook, false, "🎄 Boże Narodzenie"}, Case{Tab::Calendar, true, "🎄"}}) {
        SCOPED_TRACE(c.label);
        FakePlatform platform;
        platform.defaults.setValue("debugHoliday", "christmas");
        startOfflineNowPlaying();
        if (c.playing) showPlayers(platform, {playerItem("Kolędy", "Chór", true)});
        NotchState state(NotchState::Geometry{{120, 7}, false, false, 0, false, 24});
        state.setTab(c.tab);
        state.setIsExpanded(true);
        ViewHarness view("ExpandedView.qml", NotchSizes(state).expandedSize().toSize(),
                         {{"notchState", QVariant::fromValue(&state)}});
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        QQuickItem* label = view.find("holidayLabel");
        ASSERT_TRUE(label && label->isVisible());
        ASSERT_EQ(label->property("text").toString(), QString::fromUtf8(c.label));
        EXPECT_GT(coverage(view.grab(label)).colourful, 20) << "the tree is not drawn in colour";
        showPlayers(platform, {});
    }
}

}  // namespace EmojiViews
