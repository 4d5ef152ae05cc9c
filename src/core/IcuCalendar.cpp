#include "core/IcuCalendar.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <QMutex>
#include <memory>
#include <unordered_map>

namespace {

const UChar kUtc[] = {u'U', u'T', u'C', 0};

const char* localeFor(IcuCalendar::Kind kind) {
    switch (kind) {
        case IcuCalendar::Kind::IslamicUmmAlQura:
            return "en@calendar=islamic-umalqura";
        case IcuCalendar::Kind::Hebrew:
            return "en@calendar=hebrew";
        case IcuCalendar::Kind::Chinese:
            return "en@calendar=chinese";
    }
    return "en";
}

// Noon UTC of the day: the same civil day whatever ICU's own zone rules are.
UDate noonUtc(QDate date) {
    return UDate(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
}

const UChar* utf16(const QString& text) {
    return reinterpret_cast<const UChar*>(text.utf16());
}

// The locale's pattern for a skeleton.
std::optional<QString> bestPattern(const QByteArray& localeName, const QString& skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
        udatpg_open(localeName.constData(), &status), &udatpg_close);
    if (U_FAILURE(status)) return std::nullopt;
    UChar pattern[128];
    const int32_t length =
        udatpg_getBestPattern(generator.get(), utf16(skeleton), int32_t(skeleton.size()), pattern,
                              int32_t(std::size(pattern)), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(pattern), length);
}

using Formatter = std::unique_ptr<UDateFormat, decltype(&udat_close)>;

// Making a pattern generator reads the locale's whole date data, and opening
// a formatter parses the pattern and loads the locale's names again: both
// cost many times the formatting itself, and the calendar asks for the same
// few skeletons over and over. Each (locale, skeleton) keeps one formatter.
// Its zone is UTC whatever the system's: it writes the wall-clock fields Qt
// gives, so a change of zone needs nothing of it, and a change of locale is
// another key. An ICU formatter is not safe to share between threads, so it
// is used under the lock.
class Formatters {
public:
    QString format(const QByteArray& localeName, const QString& skeleton, UDate wall) {
        const QMutexLocker lock(&m_mutex);
        UDateFormat* formatter = find(localeName, skeleton);
        if (!formatter) return {};
        UErrorCode status = U_ZERO_ERROR;
        UChar text[256];
        const int32_t length =
            udat_format(formatter, wall, text, int32_t(std::size(text)), nullptr, &status);
        if (U_FAILURE(status)) return {};
        return QString(reinterpret_cast<const QChar*>(text), length);
    }

private:
    // The skeletons are the code's own and the locales the user's few; the
    // bound only keeps a caller that varies them from growing the table.
    static constexpr qsizetype kMaxFormatters = 64;

    UDateFormat* find(const QByteArray& localeName, const QString& skeleton) {
        const QString key = QString::fromLatin1(localeName) + u'\n' + skeleton;
        if (const auto known = m_formatters.find(key); known != m_formatters.end())
            return known->second.get();
        const std::optional<QString> pattern = bestPattern(localeName, skeleton);
        if (!pattern) return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        Formatter formatter(udat_open(UDAT_PATTERN, UDAT_PATTERN, localeName.constData(), kUtc, -1,
                                      utf16(*pattern), int32_t(pattern->size()), &status),
                            &udat_close);
        if (U_FAILURE(status)) return nullptr;
        if (m_formatters.size() >= kMaxFormatters) m_formatters.clear();
        return m_formatters.emplace(key, std::move(formatter)).first->second.get();
    }

    QMutex m_mutex;
    std::unordered_map<QString, Formatter> m_formatters;
};

}  // namespace

std::optional<IcuCalendar::Day> IcuCalendar::dayOf(Kind kind, QDate date) {
    if (!date.isValid()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCalendar, decltype(&ucal_close)> calendar(
        ucal_open(kUtc, -1, localeFor(kind), UCAL_DEFAULT, &status), &ucal_close);
    if (U_FAILURE(status)) return std::nullopt;
    ucal_setMillis(calendar.get(), noonUtc(date), &status);
    Day day;
    day.month = ucal_get(calendar.get(), UCAL_MONTH, &status) + 1;
    day.day = ucal_get(calendar.get(), UCAL_DATE, &status);
    day.leapMonth = ucal_get(calendar.get(), UCAL_IS_LEAP_MONTH, &status) != 0;
    if (U_FAILURE(status)) return std::nullopt;
    return day;
}

QString IcuCalendar::format(const QDateTime& when, const QString& skeleton, const QLocale& locale) {
    // The wall-clock fields are taken from Qt's local time and written as if
    // they were UTC, so the text agrees with every other local time we show.
    const QDateTime local = when.toLocalTime();
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    static Formatters formatters;
    return formatters.format(locale.name().toLatin1(), skeleton, UDate(wall.toMSecsSinceEpoch()));
}
