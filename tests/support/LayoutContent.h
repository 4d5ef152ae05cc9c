/*
 * Supplies fixed Polish sample strings long enough to make a view elide, wrap or shrink its texts.
 * The literals hold accented letters and dashes, so they go through fromUtf8. The constants are
 * inline and shared by all files that include them, while summary() builds its string anew on each
 * call.
 */
#pragma once

#include <QString>
#include <QStringList>

// Long content a user meets: the longest titles and texts the views show.
namespace layout::content {

// A 90-character track title and a long artist.
inline const QString trackTitle = QString::fromUtf8(
    "Koncert na fortepian i orkiestrę nr 2 f-moll op. 21: II. Larghetto (wersja na żywo, 2024)");
// About 60 characters with spaces to wrap at, unlike fileName below, which has none.
inline const QString trackArtist =
    QString::fromUtf8("Filharmonia Narodowa, Krystian Zimerman i Orkiestra Kameralna");
// A 120-character file name.
inline const QString fileName = QString::fromUtf8(
    "Sprawozdanie_finansowe_za_rok_obrotowy_2025_wersja_ostateczna_po_poprawkach_"
    "zarządu_i_rady_nadzorczej_zatwierdzone.pdf");
// A translation of three sentences.
inline const QString translation = QString::fromUtf8(
    "Spotkanie zarządu zostało przełożone na przyszły czwartek ze względu na chorobę "
    "prezesa. Prosimy o przygotowanie zaktualizowanych raportów kwartalnych do środy. "
    "W razie pytań proszę kontaktować się bezpośrednio z sekretariatem.");
// A 600-character summary.
inline QString summary() {
    // Just under 400 characters, so one doubling passes 600. It must not be empty, or the loop
    // would never end; the trailing space keeps the repeated copies apart.
    QString text = QString::fromUtf8(
        "Raport omawia wyniki sprzedaży w trzecim kwartale, które wzrosły o dwanaście procent "
        "w porównaniu z poprzednim rokiem, głównie dzięki nowym klientom z sektora publicznego. "
        "Autorzy wskazują na rosnące koszty logistyki i proponują renegocjację umów z "
        "przewoźnikami jeszcze przed końcem roku. Zespół zaleca również rozbudowę działu "
        "obsługi klienta o trzy etaty oraz wdrożenie nowego systemu zgłoszeń. ");
    while (text.size() < 600) text += text;
    // Cuts the doubled text, nearly 800 characters, to exactly 600, with no regard for word or
    // sentence ends.
    return text.left(600);
}
// Six browser tabs with long titles.
inline const QStringList browserTabs{
    QString::fromUtf8("Prognoza pogody długoterminowa dla Warszawy i okolic na najbliższe 16 dni"),
    QString::fromUtf8("Jak skonfigurować serwer poczty z uwierzytelnianiem DKIM i SPF — poradnik"),
    QString::fromUtf8(
        "Rozkład jazdy pociągów dalekobieżnych PKP Intercity — wyszukiwarka połączeń"),
    QString::fromUtf8("Dokumentacja biblioteki Qt Quick: układy, kotwice i pozycjonerzy elementów"),
    QString::fromUtf8(
        "Przepis na pierogi ruskie babci Heleny z cebulką i skwarkami — krok po kroku"),
    QString::fromUtf8("Wiadomości z kraju i ze świata, komentarze, analizy i relacje na żywo"),
};

}  // namespace layout::content
