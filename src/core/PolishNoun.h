#pragma once

#include <QString>

// The form of a Polish noun that follows a count: one for 1, few for counts
// ending in 2–4 but not 12–14, many for the rest ("1 słowo", "3 słowa",
// "5 słów", "12 słów", "22 słowa"). Every count the user reads goes through
// it; the forms may hold the words around the noun that agree with it
// ("powtórzoną kartę").
struct PolishNoun {
    QString one;
    QString few;
    QString many;

    QString after(qint64 count) const;
    // The count with the noun after it: "22 słowa".
    QString counted(qint64 count) const;
};

namespace polish {
inline const PolishNoun words{"słowo", "słowa", "słów"};
inline const PolishNoun tabs{"karta", "karty", "kart"};
inline const PolishNoun links{"link", "linki", "linków"};
inline const PolishNoun files{"plik", "pliki", "plików"};
inline const PolishNoun pages{"strona", "strony", "stron"};
inline const PolishNoun cents{"cent", "centy", "centów"};
}  // namespace polish
