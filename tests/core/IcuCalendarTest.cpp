#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>
#include <ctime>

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

// The system's zone for the test's length; the one before comes back.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")) {
        if (m_had) m_before = qgetenv("TZ");
        set(zone);
    }
    ~ScopedZone() {
        if (m_had)
            set(m_before.constData());
        else {
            unsetenv("TZ");
            tzset();
        }
    }
    static void set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_had;
    QByteArray m_before;
};

// The calendar keeps what it has made for a skeleton; a zone or a locale
// changed while the app runs must still show in the next text.
TEST(IcuCalendarTest, FollowsAZoneOrLocaleChangedAfterAFirstText) {
    const QDateTime when(QDate(2026, 12, 16), QTime(16, 6), Qt::UTC);
    const ScopedZone zone("Europe/Warsaw");
    const QLocale before;
    QLocale::setDefault(QLocale("pl_PL"));
    EXPECT_EQ(IcuCalendar::format(when, "jm", QLocale()), "17:06");
    EXPECT_EQ(IcuCalendar::format(when, "EEEEjm", QLocale()), QString::fromUtf16(u"środa, 17:06"));

    ScopedZone::set("America/New_York");
    EXPECT_EQ(IcuCalendar::format(when, "jm", QLocale()), "11:06");

    ScopedZone::set("Asia/Tokyo");
    EXPECT_EQ(IcuCalendar::format(when, "EEEEjm", QLocale()),
              QString::fromUtf16(u"czwartek, 01:06"));

    QLocale::setDefault(QLocale("en_US"));
    EXPECT_EQ(IcuCalendar::format(when, "EEEEjm", QLocale()),
              QString::fromUtf16(u"Thursday 1:06\u202fAM"));
    QLocale::setDefault(before);
}

}  // namespace
