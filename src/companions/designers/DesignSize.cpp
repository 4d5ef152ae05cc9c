/*
 * Holds the fixed catalogue of canvas sizes in pixels, grouped by use, and turns a stored group
 * number into one that exists.
 */
#include "companions/designers/DesignSize.h"

#include <QUuid>
#include <algorithm>

namespace {

// Each call makes a new random id, so ids differ from one run to the next and are not fit to be
// stored.
DesignSize make(const char* title, int width, int height, int ppi) {
    return {QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), QString::fromUtf8(title),
            width, height, ppi};
}

}  // namespace

const QList<DesignSize::Group>& DesignSize::presets() {
    // Built once, at the first call, so the ids stay the same while the program runs.
    static const QList<Group> groups = {
        {"Social media",
         {make("Instagram", 1080, 1080, 72), make("Instagram pion", 1080, 1350, 72),
          make("Story / Reels", 1080, 1920, 72), make("Miniatura YouTube", 1280, 720, 72),
          make("Facebook", 1200, 630, 72), make("Nagłówek X", 1500, 500, 72),
          make("Baner LinkedIn", 1584, 396, 72), make("Pinterest", 1000, 1500, 72)}},
        {"Druk 300 ppi",
         {make("A3", 3508, 4961, 300), make("A4", 2480, 3508, 300), make("A5", 1748, 2480, 300),
          make("A6", 1240, 1748, 300), make("Wizytówka", 1004, 650, 300),
          make("Pocztówka", 1772, 1181, 300), make("Ulotka DL", 1169, 2480, 300),
          make("Okładka CD", 1417, 1417, 300)}},
        {"Ekrany",
         {make("Full HD", 1920, 1080, 72), make("4K", 3840, 2160, 72),
          make("MacBook Pro 14″", 3024, 1964, 144), make("iPhone 6,9″", 1320, 2868, 144),
          make("iPad 13″", 2064, 2752, 144), make("Ikona aplikacji", 1024, 1024, 72),
          make("Tapeta 5K", 5120, 2880, 72), make("Favicon", 512, 512, 72)}},
    };
    return groups;
}

int DesignSize::shownGroup(qint64 stored) {
    // With three groups -1 gives 0 and 7 gives 2. Clamping comes before the narrowing to int, so a
    // huge stored number cannot wrap round.
    return int(std::clamp<qint64>(stored, 0, presets().size() - 1));
}
