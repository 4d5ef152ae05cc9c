#include <gtest/gtest.h>

#include "core/IcuCalendar.h"

namespace {

struct Formatted {
    const char* locale;
    const char* skeleton;
    const char16_t* text;
};

// One after another, so that a skeleton asked for again, in the same locale
// or in another, reads as that locale writes it.
TEST(IcuCalendarTest, WritesEachSkeletonInTheOrderAndWordsOfItsLocale) {
    const QDateTime when(QDate(2026, 12, 16), QTime(17, 6));
    const Formatted cases[] = {
        {"pl_PL", "jm", u"17:06"},
        {"en_US", "jm", u"5:06\u202fPM"},
        {"pl_PL", "jm", u"17:06"},
        {"pl_PL", "EEEEdMMMMy", u"środa, 16 grudnia 2026"},
        {"de_DE", "EEEEdMMMMy", u"Mittwoch, 16. Dezember 2026"},
        {"pl_PL", "LLLLy", u"grudzień 2026"},
        {"en_US", "jm", u"5:06\u202fPM"},
    };
    for (const Formatted& c : cases)
        EXPECT_EQ(IcuCalendar::format(when, c.skeleton, QLocale(c.locale)),
                  QString::fromUtf16(c.text))
            << c.locale << " " << c.skeleton;
}

}  // namespace
