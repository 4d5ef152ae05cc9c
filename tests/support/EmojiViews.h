#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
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

}  // namespace EmojiViews
