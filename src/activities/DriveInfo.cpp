/*
 * Turns a drive record into what a card shows: a kind label, a drawing and a fill level. The
 * drawing comes from matching lower-cased vendor and model words, while the fill level comes from
 * the free space and size, with hasUsage guarding the division in usedFraction.
 */
#include "activities/DriveInfo.h"

#include <QLocale>
#include <algorithm>

QString DriveInfo::kindText(Kind kind) {
    switch (kind) {
        case Kind::pendrive:
            return QStringLiteral("Pendrive");
        case Kind::ssd:
            return QStringLiteral("SSD");
        case Kind::hdd:
            return QStringLiteral("HDD");
        case Kind::sdCard:
            return QStringLiteral("Karta SD");
    }
    return {};
}

// The first match wins, so the order of the tests decides: an SSD whose words hold both "extreme"
// and "samsung" gets the sandiskExtreme drawing.
DriveInfo::Style DriveInfo::styleFor(Kind kind, const QString& vendor, const QString& model) {
    const QString words = (vendor + ' ' + model).toLower();
    auto has = [&words](const char* fragment) { return words.contains(QLatin1String(fragment)); };
    const bool wdFirst = words.startsWith(QLatin1String("wd"));
    using P = Style::Plain;
    switch (kind) {
        case Kind::sdCard:
            return {P::sdCard};
        case Kind::pendrive: {
            Brand brand = Brand::generic;
            if (has("sandisk"))
                brand = Brand::sandisk;
            else if (has("kingston") || has("datatraveler"))
                brand = Brand::kingston;
            else if (has("samsung"))
                brand = Brand::samsung;
            return {Style::Pendrive{brand}};
        }
        case Kind::ssd:
            if (has("sandisk") || has("extreme")) return {P::sandiskExtreme};
            // "Samsung PSSD T9" gives SamsungT with shield true, "Samsung PSSD T7" with shield
            // false.
            if (has("samsung") || has("pssd")) return {Style::SamsungT{has("shield") || has("t9")}};
            if (has("crucial")) return {P::crucialX};
            if (has("lacie")) return {P::lacieRugged};
            if (has("passport") || has("western digital") || wdFirst) return {P::wdPassport};
            return {P::genericSSD};
        case Kind::hdd:
            if (has("lacie")) return {P::lacieRugged};
            if (has("passport") || has("wd ") || wdFirst) return {P::wdPassport};
            return {P::hdd};
    }
    return {};
}

// Requiring a size of at least 1 keeps usedFraction from dividing by zero.
bool DriveInfo::hasUsage() const {
    return free && volumeTotal.value_or(total) >= 1;
}

double DriveInfo::usedFraction() const {
    if (!hasUsage()) return 0;
    const double size = double(volumeTotal.value_or(total));
    // A size of 1000 with 250 free gives 0.75; free space above the size clamps to 0.
    return std::clamp((size - double(*free)) / size, 0.0, 1.0);
}

QString DriveInfo::freeText() const {
    if (!free) return {};
    return "wolne " + QLocale().formattedDataSize(*free, 1, QLocale::DataSizeSIFormat);
}
