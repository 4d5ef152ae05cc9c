/*
 * Presents the shared update checker to the About view. The model stores nothing of its own: each
 * getter asks the checker when called, and each command is passed on to it. The checker's signals
 * are joined into one, after which the view reads everything again.
 */
#include "app/AboutModel.h"

#include "app/UpdateChecker.h"
#include "views/AppThemeCenter.h"

namespace {

using State = UpdateChecker::State;

State state() { return UpdateChecker::shared().state(); }

}  // namespace

AboutModel::AboutModel(QObject* parent) : QObject(parent) {
    UpdateChecker& checker = UpdateChecker::shared();
    // Both signals lead to changed(), so a new check state also refreshes the install switch, and
    // the other way round.
    connect(&checker, &UpdateChecker::stateChanged, this, &AboutModel::changed);
    connect(&checker, &UpdateChecker::autoInstallChanged, this, &AboutModel::changed);
}

QString AboutModel::versionText() const { return "Wersja " + appShortVersion(); }

bool AboutModel::checking() const { return state() == State::Checking; }

QString AboutModel::statusText() const {
    switch (state()) {
    case State::Idle: return {};
    case State::Checking: return "Sprawdzanie…";
    case State::UpToDate: return "Masz najnowszą wersję";
    case State::Failed: return "Nie udało się sprawdzić aktualizacji";
    case State::Available: return "Dostępna wersja " + UpdateChecker::shared().availableVersion();
    }
    // Reached only for a value outside the cases above; it gives the same empty text as Idle.
    return {};
}

// Orange for a failed check, the accent colour in every other state.
QColor AboutModel::statusColor() const {
    return state() == State::Failed ? QColor(255, 149, 0) : AppThemeCenter::accentColor();
}

// True while the text reports progress or a failure, false for a result such as an available
// version.
bool AboutModel::statusSecondary() const {
    return state() == State::Checking || state() == State::Failed;
}

bool AboutModel::canInstall() const { return state() == State::Available; }

bool AboutModel::autoInstall() const { return UpdateChecker::shared().autoInstall(); }

void AboutModel::setAutoInstall(bool on) { UpdateChecker::shared().setAutoInstall(on); }

void AboutModel::appeared() { UpdateChecker::shared().checkQuietly(); }

void AboutModel::check() { UpdateChecker::shared().checkQuietly(); }

void AboutModel::install() { UpdateChecker::shared().install(); }
