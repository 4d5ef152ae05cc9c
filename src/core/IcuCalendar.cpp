#include "core/IcuCalendar.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <QHash>
#include <QMutex>
#include <memory>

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

// The locale's pattern for a skeleton. Making a pattern generator reads the
// locale's whole date data, many times the cost of the formatting itself, and
// a calendar card asks for the same few skeletons over and over: each
// pattern is made once per locale and kept.
std::optional<QString> patternFor(const QByteArray& localeName, const QString& skeleton) {
    static QMutex mutex;
    static QHash<QString, QString> patterns;
    const QString key = QString::fromLatin1(localeName) + u'\n' + skeleton;
    const QMutexLocker lock(&mutex);
    if (const auto known = patterns.constFind(key); known != patterns.cend()) return *known;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
        udatpg_open(localeName.constData(), &status), &udatpg_close);
    if (U_FAILURE(status)) return std::nullopt;
    UChar pattern[128];
    const int32_t length =
        udatpg_getBestPattern(generator.get(), utf16(skeleton), int32_t(skeleton.size()), pattern,
                              int32_t(std::size(pattern)), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return *patterns.insert(key, QString(reinterpret_cast<const QChar*>(pattern), length));
}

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
    const QByteArray localeName = locale.name().toLatin1();

    const std::optional<QString> pattern = patternFor(localeName, skeleton);
    if (!pattern) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateFormat, decltype(&udat_close)> formatter(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, localeName.constData(), kUtc, -1, utf16(*pattern),
                  int32_t(pattern->size()), &status),
        &udat_close);
    if (U_FAILURE(status)) return {};
    UChar text[256];
    const int32_t length = udat_format(formatter.get(), UDate(wall.toMSecsSinceEpoch()), text,
                                       int32_t(std::size(text)), nullptr, &status);
    if (U_FAILURE(status)) return {};
    return QString(reinterpret_cast<const QChar*>(text), length);
}
