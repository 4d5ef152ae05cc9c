/*
 * Presents the shared radio to QML: getters read its live state, actions call into it, and its
 * signals come back merged into one. The station grid works differently, as a model of its own
 * that showStations() refills when the source, the results or the favourites change. The static
 * functions hold the rules for texts, symbols and countries, and the members of the same name
 * apply them to the radio's current state.
 */
#include "views/RadioViewModel.h"

#include "assistant/LanguageDisplayName.h"

namespace {

RadioService& radio() {
    return RadioService::shared();
}

}  // namespace

RadioViewModel::RadioViewModel(QObject* parent) : QObject(parent) {
    RadioService* r = &radio();
    for (auto signal :
         {&RadioService::sourceChanged, &RadioService::queryChanged, &RadioService::resultsChanged,
          &RadioService::loadingChanged, &RadioService::failedChanged,
          &RadioService::favoritesChanged, &RadioService::countryChanged,
          &RadioService::volumeChanged, &RadioService::currentChanged,
          &RadioService::playingChanged, &RadioService::bufferingChanged,
          &RadioService::nowPlayingChanged, &RadioService::artworkChanged})
        connect(r, signal, this, &RadioViewModel::changed);
    // These three also refill the grid; a change of volume or title, for example, leaves its rows
    // alone.
    for (auto signal : {&RadioService::sourceChanged, &RadioService::resultsChanged,
                        &RadioService::favoritesChanged})
        connect(r, signal, this, &RadioViewModel::showStations);
    // The radio may hold stations already, for which no signal would come.
    showStations();
}

// Refills the grid from the visible stations. The springing flag is updated before the rows, so
// that a view already knows how to move them when they change. It becomes true when the call
// happens inside toggleFavorite(), and the next refill from elsewhere sets it back.
void RadioViewModel::showStations() {
    if (m_springing != m_togglingFavorite) {
        m_springing = m_togglingFavorite;
        emit springingChanged();
    }
    QList<KeyedListModel::Row> rows;
    for (const RadioStation& station : radio().visibleStations())
        rows.append({station.id, QVariant::fromValue(station)});
    m_stations.setRows(rows);
}

// The order sets the priority: the connecting notice, then the title on air, then a hint if no
// station is chosen, and last the station's subtitle.
QString RadioViewModel::statusLine(bool buffering, const QString& nowPlaying,
                                   const std::optional<RadioStation>& current) {
    if (buffering) return tr("Łączenie…");
    if (!nowPlaying.isEmpty()) return nowPlaying;
    if (!current) return tr("Ulubione, popularne albo szukaj");
    return current->subtitle();
}

// A failure does not alter the symbol of the favourites, unlike that of the other two sources.
QString RadioViewModel::emptySymbol(Source source, bool failed) {
    switch (source) {
        case Source::favorites:
            return "star";
        case Source::popular:
            return failed ? "wifi.exclamationmark" : "dot.radiowaves.left.and.right";
        case Source::search:
            return failed ? "wifi.exclamationmark" : "magnifyingglass";
    }
    return {};
}

// Loading outranks a failure, and a failure outranks the hints for each source. Search leaves the
// switch, because its text also depends on whether anything has been typed.
QString RadioViewModel::emptyMessage(bool loading, bool failed, Source source,
                                     const QString& query) {
    if (loading) return tr("Ładowanie stacji…");
    if (failed) return tr("Nie udało się pobrać stacji. Sprawdź internet.");
    switch (source) {
        case Source::favorites:
            return tr("Brak ulubionych. Kliknij ☆ przy stacji, żeby dodać ją do swojej listy.");
        case Source::popular:
            return tr("Brak stacji dla tego kraju.");
        case Source::search:
            break;
    }
    if (query.isEmpty()) return tr("Wpisz nazwę stacji, np. RMF, BBC, Jazz.");
    return tr("Nic nie znaleziono.");
}

QString RadioViewModel::flag(const QString& code) {
    QString flag;
    for (char32_t scalar : code.toUpper().toUcs4()) {
        // The offset leads from "A" (0x41) to the regional indicator A (0x1F1E6), so "PL" becomes
        // 0x1F1F5 and 0x1F1F1. It fits capitals only, hence toUpper() above.
        const char32_t indicator = scalar + 0x1F1A5;
        // Sums beyond the last Unicode code point are left out.
        if (indicator <= 0x10FFFF) flag += QString::fromUcs4(&indicator, 1);
    }
    return flag;
}

QString RadioViewModel::nextCountry(const QString& country, const QStringList& choices) {
    // Without choices there is no first entry, and the modulo below would divide by zero.
    if (choices.isEmpty()) return country;
    const qsizetype at = choices.indexOf(country);
    // In the list PL, DE, GB the entry GB is at 2, and (2 + 1) % 3 = 0 leads back to PL.
    return at < 0 ? choices.first() : choices.at((at + 1) % choices.size());
}

QString RadioViewModel::source() const {
    return RadioService::rawValue(radio().source());
}

QString RadioViewModel::query() const {
    return radio().query();
}

bool RadioViewModel::loading() const {
    return radio().loading();
}

QStringList RadioViewModel::favoriteIds() const {
    QStringList ids;
    for (const RadioStation& station : radio().favorites()) ids << station.id;
    return ids;
}

// Empty unless a station is chosen and the radio is active, so a chosen but inactive station does
// not count as on air.
QString RadioViewModel::onAirId() const {
    const auto& current = radio().current();
    return current && radio().isActive() ? current->id : QString();
}

bool RadioViewModel::hasCurrent() const {
    return radio().current().has_value();
}

QVariant RadioViewModel::current() const {
    const auto& current = radio().current();
    // An invalid variant reaches QML as undefined.
    return current ? QVariant::fromValue(*current) : QVariant();
}

QString RadioViewModel::currentName() const {
    const auto& current = radio().current();
    return current ? current->name : QString();
}

bool RadioViewModel::playing() const {
    return radio().playing();
}

bool RadioViewModel::buffering() const {
    return radio().buffering();
}

QString RadioViewModel::statusLine() const {
    return statusLine(radio().buffering(), radio().nowPlaying(), radio().current());
}

QImage RadioViewModel::artwork() const {
    return radio().artwork().value_or(QImage());
}

QString RadioViewModel::countryLabel() const {
    return flag(radio().country()) + ' ' + radio().country();
}

QString RadioViewModel::countryHelp() const {
    const QString code = radio().country();
    // Shows the bare code where the territory has no display name.
    return flag(code) + ' ' + territoryDisplayName(code).value_or(code);
}

double RadioViewModel::volume() const {
    return radio().volume();
}

void RadioViewModel::setVolume(double volume) {
    radio().setVolume(float(volume));
}

QString RadioViewModel::emptySymbol() const {
    return emptySymbol(radio().source(), radio().failed());
}

QString RadioViewModel::emptyMessage() const {
    return emptyMessage(radio().loading(), radio().failed(), radio().source(), radio().query());
}

void RadioViewModel::appeared() {
    // Loads only while the popular list is empty, so coming back to a filled tab keeps its
    // stations.
    if (radio().source() == Source::popular && radio().results().isEmpty()) radio().loadPopular();
}

void RadioViewModel::selectSource(const QString& raw) {
    // A string that names no source is ignored.
    if (const auto source = RadioService::sourceFromRawValue(raw)) radio().selectSource(*source);
}

void RadioViewModel::nextCountry() {
    radio().setCountry(nextCountry(radio().country(), RadioService::countryChoices()));
}

// Stores the text and switches to search before starting it, since search() is not handed the text
// itself.
void RadioViewModel::editQuery(const QString& text) {
    radio().setQuery(text);
    radio().setSource(Source::search);
    radio().search(false);
}

void RadioViewModel::submitSearch() {
    radio().selectSource(Source::search);
}

void RadioViewModel::clearSearch() {
    radio().setQuery(QString());
    radio().search(false);
    // Returns to the favourites if there are any, otherwise to the popular stations, so that
    // clearing the field does not end on an empty favourites list.
    radio().selectSource(radio().favorites().isEmpty() ? Source::popular : Source::favorites);
}

void RadioViewModel::togglePlayback() {
    radio().togglePlayback();
}

void RadioViewModel::play(const QVariant& station) {
    // QML can pass any value; one that does not convert to a station is ignored.
    if (station.canConvert<RadioStation>()) radio().play(station.value<RadioStation>());
}

void RadioViewModel::toggleFavorite(const QVariant& station) {
    if (!station.canConvert<RadioStation>()) return;
    // The flag is up only during the call. Signals within one thread are delivered directly, so a
    // change emitted inside it reaches showStations() while the flag is true; one emitted after
    // the call returns shows without the spring.
    m_togglingFavorite = true;
    radio().toggleFavorite(station.value<RadioStation>());
    m_togglingFavorite = false;
}
