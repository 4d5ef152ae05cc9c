/*
 * Turns the state of the shared update checker into the texts, colour, symbol and flags of the
 * About view, and passes the view's commands back to the checker. The model keeps no copy of that
 * state: each getter asks again, and the checker's stateChanged is relayed as `changed`, which
 * makes bindings read them anew. The credits and links are fixed; the id in a link entry is what
 * the view hands back to openMusic or openApp.
 */
#include "settings/AboutModel.h"

#include <QVariantMap>

#include "core/Accent.h"
#include "core/AppVersion.h"
#include "core/UpdateChecker.h"
#include "core/WebRequest.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

namespace {

using State = UpdateChecker::State;

State state() {
    return UpdateChecker::shared().state();
}

QVariantMap link(const QString& id, const QString& name, const QString& icon) {
    return {{"id", id}, {"name", name}, {"icon", icon}};
}

}  // namespace

AboutModel::AboutModel(QObject* parent) : QObject(parent) {
    UpdateChecker& checker = UpdateChecker::shared();
    // Signal to signal, so no slot is needed. The connection ends with the model, which matters
    // because the shared checker can outlive a view.
    connect(&checker, &UpdateChecker::stateChanged, this, &AboutModel::changed);
}

QString AboutModel::versionText() const {
    return "Wersja " + appShortVersion();
}

bool AboutModel::checking() const {
    return state() == State::Checking;
}

// There is no default label, so a compiler can warn when a State is added without a text here. The
// version number is asked for only in Available; Idle gives an empty text.
QString AboutModel::statusText() const {
    switch (state()) {
        case State::Idle:
            return {};
        case State::Checking:
            return "Sprawdzanie…";
        case State::UpToDate:
            return "Masz najnowszą wersję";
        case State::Failed:
            return "Nie udało się sprawdzić aktualizacji";
        case State::Available:
            return "Dostępna wersja " + UpdateChecker::shared().availableVersion();
        case State::NoFeed:
            return "Nie można sprawdzić aktualizacji: nie podano adresu ich kanału";
    }
    return {};
}

QColor AboutModel::statusColor() const {
    // Both states in which no answer was obtained, Failed and NoFeed, are orange; the others
    // follow the accent colour.
    return state() == State::Failed || state() == State::NoFeed ? QColor(255, 149, 0)
                                                                : Accent::accentColor();
}

bool AboutModel::statusSecondary() const {
    return state() == State::Checking || state() == State::Failed || state() == State::NoFeed;
}

bool AboutModel::canInstall() const {
    return state() == State::Available;
}

void AboutModel::appeared() {
    UpdateChecker::shared().checkQuietly();
}

void AboutModel::check() {
    UpdateChecker::shared().checkQuietly();
}

void AboutModel::install() {
    UpdateChecker::shared().install();
}

// Failed and NoFeed share the warning symbol, matching their shared colour in statusColor. Idle
// and Checking leave the switch and reach the empty return below.
QString AboutModel::statusSymbol() const {
    switch (state()) {
        case State::UpToDate:
            return "checkmark.seal.fill";
        case State::Failed:
        case State::NoFeed:
            return "exclamationmark.triangle.fill";
        case State::Available:
            return "arrow.down.circle.fill";
        case State::Idle:
        case State::Checking:
            break;
    }
    return {};
}

QString AboutModel::authorName() const {
    return "Quillfen";
}

QString AboutModel::bio() const {
    return "Brimlet powstał z jednej myśli: wycięcie u góry ekranu nie musi być martwym "
           "miejscem. Pokazuje to, co się właśnie dzieje, a gdy nic się nie dzieje – "
           "po prostu znika z drogi.";
}

QVariantList AboutModel::music() const {
    return {link("https://open.spotify.com/search/Quillfen", "Spotify", "waveform"),
            link("https://music.apple.com/search?term=Quillfen", "Apple Music", "music.note"),
            link("https://www.youtube.com/results?search_query=Quillfen", "YouTube",
                 "play.rectangle.fill")};
}

// These ids are bare application ids without a scheme, unlike those of music(), because openApp
// puts the scheme in front. The two kinds can't be swapped between the open methods.
QVariantList AboutModel::apps() const {
    return {link("com.quillfen.Horavel", "Horavel", "clock.fill"),
            link("com.quillfen.Melkorn", "Melkorn", "music.note"),
            link("com.quillfen.Paperwend", "Paperwend", "rectangle.split.2x1.fill")};
}

void AboutModel::openMusic(const QString& id) {
    // Strict parsing makes a malformed text an invalid URL instead of repairing it, so
    // isWebAddress judges the text as it was given.
    const QUrl url(id, QUrl::StrictMode);
    if (WebRequest::isWebAddress(url)) Platform::get<Workspace>().openUrl(url);
}

void AboutModel::openApp(const QString& id) {
    // The software centre's page of an application, by its id.
    Platform::get<Workspace>().openUrl(QUrl("appstream://" + id));
}
