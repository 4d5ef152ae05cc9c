/*
 * Works out the day facts from a date, a language and a place. The texts come from tables keyed by
 * language code and then by day key or month; the overloads without a language fill in
 * languageCode() and pass on to the full ones. Rise and set come from sampling a body's altitude
 * through the local day, in one search shared by the Sun and the Moon, which differ only in the
 * coordinate function handed to it. An invalid date gives empty texts and missing times, except in
 * the day counter, which then reads "0 + 365".
 */
#include "calendar/Almanac.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <array>
#include <cmath>
#include <numbers>

namespace Almanac {

namespace {

// Multiplying turns degrees into radians, dividing turns radians into degrees.
constexpr double kRad = std::numbers::pi / 180;
// Obliquity of the ecliptic, 23.4397°.
constexpr double kCosObliquity = 0.9174792233260962;
// Belongs to the same angle as the cosine above, so the two change together.
constexpr double kSinObliquity = 0.39778370349342274;
// The rise and set search samples the day every five minutes.
constexpr double kStep = 300;

// The numbers are not padded: 2 February gives "2-2", not "02-02". Keys in the tables and in the
// name-day resource must have the same form, or the lookup finds nothing.
QString dayKey(const QDate& date) {
    return QStringLiteral("%1-%2").arg(date.month()).arg(date.day());
}

// A day listed here takes precedence over the sayings of its month in saying().
DayTable daySayingTable() {
    return {
        {"pl",
         {{"2-2", "Gdy na Gromnice roztaje, rzadkie będą urodzaje"},
          {"3-12", "Na świętego Grzegorza idzie zima do morza"},
          {"6-24", "Na świętego Jana otwiera się lata brama"},
          {"7-26", "Od świętej Hanki zimne wieczory i ranki"},
          {"10-15", "Na świętej Jadwigi nie ma w polu nic prócz rzepy i kapusty"},
          {"11-11", "Na świętego Marcina najlepsza gęsina"},
          {"11-25", "Święta Katarzyna po lodzie, Boże Narodzenie po wodzie"},
          {"12-4", "Barbara po wodzie, święta po lodzie"},
          {"12-13", "Święta Łuca dnia przyrzuca"}}},
        {"en",
         {{"2-2", "If Candlemas be fair and bright, winter will have another flight"},
          {"7-15", "St Swithin’s day, if it dost rain, for forty days it will remain"}}},
    };
}

using MonthSayings = std::array<QStringList, 12>;

// Twelve lists for each language, January first; the position is the month. The first list names
// its type so that its braces are not taken for the array's own inner pair.
QHash<QString, MonthSayings> monthSayingTable() {
    return {
        {"pl",
         {QStringList{"Gdy styczeń mrozem trzyma, długo będzie zima",
                      "Od Nowego Roku przybywa dnia na barani skok",
                      "Styczeń pogodny wróży rok płodny"},
          {"Idzie luty, podkuj buty", "Czasem luty się zlituje, że człek niby wiosnę czuje"},
          {"W marcu jak w garncu", "Suchy marzec, mokry maj, będzie żyto niby gaj"},
          {"Kwiecień plecień, bo przeplata trochę zimy, trochę lata",
           "Ciepły kwiecień, mokry maj, będzie żyto jako gaj",
           "Choć już w kwietniu słonko grzeje, nieraz pole śnieg zawieje"},
          {"W maju jak w gaju", "Zimny maj, dobry urodzaj", "Grzmot w maju sprzyja urodzaju"},
          {"Czerwiec stały, grudzień doskonały", "W czerwcu się okaże, co nam Bóg da w darze"},
          {"Lipiec, ostatek mąki wypiec", "Upały lipcowe wróżą mrozy styczniowe"},
          {"Jeśli w pierwszym tygodniu sierpnia pogoda stała, będzie zima długo biała",
           "Sierpień pogodny winom wygodny"},
          {"Gdy wrzesień bez deszczów będzie, w zimie wiatrów pełno wszędzie",
           "Wrzesień jeszcze w słońcu chodzi, babie lato już się rodzi"},
          {"Gdy październik ciepło trzyma, zwykle mroźna bywa zima",
           "Październik chodzi po kraju, cichnie ptactwo w gaju"},
          {"W listopadzie liść opadnie, zimno wszędzie się zakradnie"},
          {"Grudzień ziemię grudzi, a izby studzi"}}},
        {"en",
         {QStringList{"As the day lengthens, so the cold strengthens", "Every dog has his day"},
          {"February fill dyke, be it black or be it white"},
          {"March comes in like a lion and goes out like a lamb", "March, many weathers"},
          {"April showers bring May flowers", "Till April’s dead, change not a thread"},
          {"Ne’er cast a clout till May be out", "A swarm of bees in May is worth a load of hay"},
          {"A dripping June keeps all in tune", "Make hay while the sun shines"},
          {"A swarm in July is not worth a fly"},
          {"Dry August and warm doth harvest no harm", "One swallow does not make a summer"},
          {"Red sky at night, shepherd’s delight",
           "September blow soft till the fruit’s in the loft"},
          {"An apple a day keeps the doctor away", "Rain before seven, fine before eleven"},
          {"It’s an ill wind that blows nobody any good",
           "Ice in November to bear a duck, the rest of the winter will be slush and muck"},
          {"A green Christmas makes a fat churchyard",
           "If winter comes, can spring be far behind?"}}},
    };
}

// Sign names in sign order, Aquarius first.
QHash<QString, QString> zodiacNameTable() {
    // zodiac() splits each string at its spaces, so a name must be a single word and a language
    // must list all twelve in this order.
    return {
        {"pl", "Wodnik Ryby Baran Byk Bliźnięta Rak Lew Panna Waga Skorpion Strzelec Koziorożec"},
        {"en",
         "Aquarius Pisces Aries Taurus Gemini Cancer Leo Virgo Libra Scorpio Sagittarius "
         "Capricorn"},
        {"cs", "Vodnář Ryby Beran Býk Blíženci Rak Lev Panna Váhy Štír Střelec Kozoroh"},
        {"da", "Vandmand Fisk Vædder Tyr Tvilling Krebs Løve Jomfru Vægt Skorpion Skytte Stenbuk"},
        {"de",
         "Wassermann Fische Widder Stier Zwillinge Krebs Löwe Jungfrau Waage Skorpion "
         "Schütze Steinbock"},
        {"es",
         "Acuario Piscis Aries Tauro Géminis Cáncer Leo Virgo Libra Escorpio Sagitario "
         "Capricornio"},
        {"fi",
         "Vesimies Kalat Oinas Härkä Kaksoset Rapu Leijona Neitsyt Vaaka Skorpioni "
         "Jousimies Kauris"},
        {"fr",
         "Verseau Poissons Bélier Taureau Gémeaux Cancer Lion Vierge Balance Scorpion "
         "Sagittaire Capricorne"},
        {"hu", "Vízöntő Halak Kos Bika Ikrek Rák Oroszlán Szűz Mérleg Skorpió Nyilas Bak"},
        {"it",
         "Acquario Pesci Ariete Toro Gemelli Cancro Leone Vergine Bilancia Scorpione "
         "Sagittario Capricorno"},
        {"ja", "水瓶座 魚座 牡羊座 牡牛座 双子座 蟹座 獅子座 乙女座 天秤座 蠍座 射手座 山羊座"},
        {"ko",
         "물병자리 물고기자리 양자리 황소자리 쌍둥이자리 게자리 사자자리 처녀자리 "
         "천칭자리 전갈자리 사수자리 염소자리"},
        {"nb", "Vannmann Fisk Vær Tyr Tvilling Kreps Løve Jomfru Vekt Skorpion Skytte Steinbukk"},
        {"nl",
         "Waterman Vissen Ram Stier Tweelingen Kreeft Leeuw Maagd Weegschaal Schorpioen "
         "Boogschutter Steenbok"},
        {"pt",
         "Aquário Peixes Áries Touro Gêmeos Câncer Leão Virgem Libra Escorpião Sagitário "
         "Capricórnio"},
        {"ro",
         "Vărsător Pești Berbec Taur Gemeni Rac Leu Fecioară Balanță Scorpion Săgetător "
         "Capricorn"},
        {"sk", "Vodnár Ryby Baran Býk Blíženci Rak Lev Panna Váhy Škorpión Strelec Kozorožec"},
        {"sv",
         "Vattuman Fiskar Vädur Oxe Tvilling Kräfta Lejon Jungfru Våg Skorpion Skytt "
         "Stenbock"},
        {"tr", "Kova Balık Koç Boğa İkizler Yengeç Aslan Başak Terazi Akrep Yay Oğlak"},
        {"uk", "Водолій Риби Овен Телець Близнюки Рак Лев Діва Терези Скорпіон Стрілець Козеріг"},
        {"zh",
         "水瓶座 双鱼座 白羊座 金牛座 双子座 巨蟹座 狮子座 处女座 天秤座 天蝎座 射手座 "
         "摩羯座"},
    };
}

// Glyphs in sign order, Aquarius first.
constexpr std::array<char16_t, 12> kGlyphs = {0x2652, 0x2653, 0x2648, 0x2649, 0x264A, 0x264B,
                                              0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651};
// First day of the sign that begins in each month, January first.
constexpr std::array<int, 12> kSignStarts = {20, 19, 21, 20, 21, 21, 23, 23, 23, 23, 22, 22};

// Days since 2000-01-01 12:00 UTC of an instant in seconds since 1970.
double daysSinceJ2000(double seconds) {
    // 10957.5 days lie between the two epochs: 946728000 s is 2000-01-01 12:00 UTC and gives 0.
    return seconds / 86400 - 10957.5;
}

// Altitude of the body in degrees as seen from the place, from its hour angle (how far the sky has
// turned past it) and its declination. Latitude and longitude are in degrees, the body's
// coordinates in radians.
double altitude(const Equatorial& body, double days, double latitude, double longitude) {
    // The sky turns a little more than 360° a day against the Sun's 24 hours. The angle grows
    // without being wrapped, which does no harm because only its cosine is used.
    const double siderealAngle = (280.16 + 360.9856235 * days + longitude) * kRad;
    const double hourAngle = siderealAngle - body.rightAscension;
    const double phi = latitude * kRad;
    return std::asin(std::sin(phi) * std::sin(body.declination) +
                     std::cos(phi) * std::cos(body.declination) * std::cos(hourAngle)) /
           kRad;
}

// Rounded to the nearest millisecond; the result is in local time.
QDateTime instant(double seconds) {
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000));
}

// Walks the local day in steps of kStep and looks for a change of sign in the altitude over the
// horizon. A body that stays up or down all day leaves both fields empty.
RiseSet riseSet(Equatorial (*coordinates)(double), const QDate& date, double latitude,
                double longitude, double horizon) {
    // Both ends are taken from the calendar rather than adding 24 hours, because a day on which
    // the clocks change is shorter or longer.
    const QDateTime dayStart = date.startOfDay();
    const QDateTime dayEnd = date.addDays(1).startOfDay();
    if (!dayStart.isValid() || !dayEnd.isValid()) return {};
    const double start = double(dayStart.toSecsSinceEpoch());
    const double end = double(dayEnd.toSecsSinceEpoch());
    // Measured from the asked horizon, so a crossing is a change of sign: with a horizon of -0.5°,
    // a body at -0.2° counts as 0.3° up.
    const auto above = [&](double t) {
        const double days = daysSinceJ2000(t);
        return altitude(coordinates(days), days, latitude, longitude) - horizon;
    };
    RiseSet out;
    double t = start;
    double a = above(t);
    while (t < end) {
        const double next = t + kStep;
        const double aNext = above(next);
        if (a * aNext < 0) {
            // Takes the altitude as a straight line within the step: from -1° to 3° the crossing
            // lies 300 * -1 / -4 = 75 s after `t`.
            const double crossing = t + kStep * a / (a - aNext);
            // When the day is not a whole number of steps, the last step reaches past its end, and
            // a crossing found there belongs to the next day.
            if (crossing < end) {
                // Ending the step above the horizon means the body came up, ending it below means
                // it went down.
                std::optional<QDateTime>& field = aNext > 0 ? out.rise : out.set;
                // Keeps the first crossing of each kind; a later one on the same day is ignored.
                if (!field) field = instant(crossing);
            }
        }
        // The end of this step is the start of the next, so its altitude is not worked out twice.
        t = next;
        a = aNext;
    }
    return out;
}

}  // namespace

QString languageCode() {
    const QStringList preferred = QLocale().uiLanguages();
    const QString first = preferred.isEmpty() ? QStringLiteral("en") : preferred.first();
    // A name such as "pl-PL" becomes "pl", the form of the table keys.
    return first.left(2).toLower();
}

// All or nothing: one value of the wrong type discards the languages already read too, so callers
// never get half a table.
DayTable parseNameDays(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Malformed JSON gives a null document, which is not an object either and ends here.
    if (!document.isObject()) return {};
    DayTable table;
    const QJsonObject languages = document.object();
    for (auto language = languages.begin(); language != languages.end(); ++language) {
        if (!language->isObject()) return {};
        const QJsonObject days = language->toObject();
        // Creates the language's entry even when it has no days. The reference stays good through
        // the inner loop because only the inner hash grows there.
        QHash<QString, QString>& texts = table[language.key()];
        for (auto day = days.begin(); day != days.end(); ++day) {
            if (!day->isString()) return {};
            texts.insert(day.key(), day->toString());
        }
    }
    return table;
}

const DayTable& nameDayTable() {
    // A local static is initialised once, even when several threads make the first call together.
    static const DayTable table = [] {
        QFile file(QStringLiteral(":/namedays.json"));
        // A resource that cannot be opened leaves an empty table for the rest of the process, and
        // nameDay() then answers with empty strings.
        return file.open(QIODevice::ReadOnly) ? parseNameDays(file.readAll()) : DayTable();
    }();
    return table;
}

QString nameDay(const QDate& date) {
    return nameDay(date, languageCode(), nameDayTable());
}

QString nameDay(const QDate& date, const QString& language, const DayTable& table) {
    if (!date.isValid()) return {};
    // An unknown language gives an empty hash and an unknown day an empty string, so neither needs
    // a check.
    return table.value(language).value(dayKey(date));
}

QString saying(const QDate& date) {
    return saying(date, languageCode());
}

// The saying of the exact day comes first, then one of the month's. A language without a table
// gives an empty string; there is no English fallback as in zodiac().
QString saying(const QDate& date, const QString& language) {
    static const DayTable days = daySayingTable();
    static const QHash<QString, MonthSayings> months = monthSayingTable();
    if (!date.isValid()) return {};
    // Kept in a named variable because the iterator below points into it; searching the temporary
    // directly would leave the iterator dangling.
    const QHash<QString, QString> daysOfLanguage = days.value(language);
    const auto ofDay = daysOfLanguage.constFind(dayKey(date));
    if (ofDay != daysOfLanguage.constEnd()) return *ofDay;
    const auto ofLanguage = months.constFind(language);
    if (ofLanguage == months.constEnd()) return {};
    const QStringList& list = (*ofLanguage)[size_t(date.month() - 1)];
    if (list.isEmpty()) return {};
    // Goes round the month's list by day: with three sayings, days 1 and 4 show the first and day
    // 5 the second.
    return list.at((date.day() - 1) % list.size());
}

std::pair<QString, QString> zodiac(const QDate& date) {
    return zodiac(date, languageCode());
}

std::pair<QString, QString> zodiac(const QDate& date, const QString& language) {
    static const QHash<QString, QString> names = zodiacNameTable();
    if (!date.isValid()) return {};
    const int month = date.month();
    int index = month - 1;
    // The index starts as the sign that begins in this month; before its first day the previous
    // sign still holds. 20 January gives 0 (Aquarius), 19 January wraps to 11 (Capricorn) and 18
    // February goes back to 0.
    if (date.day() < kSignStarts[size_t(month - 1)]) index = month == 1 ? 11 : month - 2;
    // A language missing from the table gets the English names.
    const QString all = names.value(language, names.value(QStringLiteral("en")));
    const QStringList split = all.split(' ', Qt::SkipEmptyParts);
    // Without the selector many fonts would draw the sign as a colour emoji.
    const QString glyph = QString(QChar(kGlyphs[size_t(index)])) + QChar(0xFE0E);
    return {glyph, split.value(index)};
}

QString dayOfYearText(const QDate& date) {
    const int day = date.isValid() ? date.dayOfYear() : 0;
    const int length = date.isValid() ? date.daysInYear() : 365;
    // The days left follow the length of the year: 15 March is "74 + 291" in a common year and "75
    // + 291" in a leap year.
    return QStringLiteral("%1 + %2").arg(day).arg(length - day);
}

// The mean anomaly, corrected by the equation of the centre, gives the Sun's ecliptic longitude.
// `m` is already in radians while `centre` and the constants are in degrees, so only those are
// scaled.
Equatorial sunCoordinates(double days) {
    const double m = (357.5291 + 0.98560028 * days) * kRad;
    const double centre = 1.9148 * std::sin(m) + 0.02 * std::sin(2 * m) + 0.0003 * std::sin(3 * m);
    const double lambda = m + (centre + 102.9372 + 180) * kRad;
    // The Sun is taken to lie on the ecliptic, so the latitude terms of the Moon's formulas drop
    // out.
    return {std::atan2(std::sin(lambda) * kCosObliquity, std::cos(lambda)),
            std::asin(std::sin(lambda) * kSinObliquity)};
}

Equatorial moonCoordinates(double days) {
    // Stays in degrees, unlike the four angles below, because it is added to a series in degrees
    // before the whole sum is scaled.
    const double l = 218.316 + 13.176396 * days;
    const double m = (134.963 + 13.064993 * days) * kRad;
    const double f = (93.272 + 13.22935 * days) * kRad;
    const double d = (297.85 + 12.190749 * days) * kRad;
    const double ms = (357.529 + 0.9856 * days) * kRad;
    const double lambda =
        (l + 6.289 * std::sin(m) + 1.274 * std::sin(2 * d - m) + 0.658 * std::sin(2 * d) +
         0.214 * std::sin(2 * m) - 0.186 * std::sin(ms) - 0.114 * std::sin(2 * f)) *
        kRad;
    // Ecliptic latitude: the Moon's path is tilted, so it strays about 5° to either side of the
    // ecliptic.
    const double beta = (5.128 * std::sin(f) + 0.281 * std::sin(m + f) + 0.278 * std::sin(m - f) +
                         0.173 * std::sin(2 * d - f)) *
                        kRad;
    // Turns ecliptic into equatorial coordinates; with `beta` at 0 this is the same as the Sun's
    // formula.
    return {std::atan2(std::sin(lambda) * kCosObliquity - std::tan(beta) * kSinObliquity,
                       std::cos(lambda)),
            std::asin(std::sin(beta) * kCosObliquity +
                      std::cos(beta) * kSinObliquity * std::sin(lambda))};
}

RiseSet sunRiseSet(const QDate& date, double latitude, double longitude, double horizon) {
    return riseSet(sunCoordinates, date, latitude, longitude, horizon);
}

RiseSet moonRiseSet(const QDate& date, double latitude, double longitude, double horizon) {
    // The Moon rises and sets some 50 minutes later from day to day, so now and then a date has no
    // rise or no set.
    return riseSet(moonCoordinates, date, latitude, longitude, horizon);
}

}  // namespace Almanac
