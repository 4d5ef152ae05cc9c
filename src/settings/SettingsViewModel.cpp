/*
 * Backs a settings view with the selected page, a cached login item status and the actions behind
 * its controls. Setters pass their values on to the settings, the login service or the skin, while
 * the page name stays in this object. The login status is a snapshot: it changes only through
 * refreshLaunchAtLogin, which setLaunchAtLogin calls last.
 */
#include "settings/SettingsViewModel.h"

#include "assistant/AssistantModel.h"
#include "core/AppLifecycle.h"
#include "core/AppVersion.h"
#include "core/Settings.h"
#include "core/Skin.h"
#include "platform/Haptics.h"
#include "platform/LoginServices.h"
#include "platform/Platform.h"
#include "platform/ScreenshotTool.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsPages.h"

namespace {

// The tooltip text of a skin, which skins() hands out as "help"; a value outside the enum gives an
// empty string.
QString skinHelp(Skin::Kind skin) {
    switch (skin) {
        case Skin::Kind::Mint:
            return "Mięta";
        case Skin::Kind::Ocean:
            return "Ocean";
        case Skin::Kind::Sunset:
            return "Zachód";
        case Skin::Kind::Lavender:
            return "Lawenda";
        case Skin::Kind::Gold:
            return "Złoto";
        case Skin::Kind::Graphite:
            return "Grafit";
    }
    return {};
}

// Every status other than Enabled counts as off.
bool loginItemEnabled() {
    return Platform::get<LoginServices>().mainApp().status() == ManagedService::Status::Enabled;
}

}  // namespace

// The page name comes from rawValue, so m_page starts out valid, and setPage keeps it so. The
// second language is copied once, which is what lets its property be CONSTANT.
SettingsViewModel::SettingsViewModel(QObject* parent)
    : QObject(parent),
      m_page(SettingsPages::rawValue(SettingsPages::initialPage())),
      m_launchAtLogin(loginItemEnabled()),
      m_secondLanguageDefault(AssistantModel::shared().secondLanguage()) {}

void SettingsViewModel::setPage(const QString& page) {
    // An unknown name leaves the current page in place without a signal.
    if (page == m_page || !SettingsPages::fromRawValue(page)) return;
    m_page = page;
    emit pageChanged();
}

bool SettingsViewModel::hapticsAvailable() {
    return Platform::get<Haptics>().isAvailable();
}

bool SettingsViewModel::systemThumbnailSwitchable() {
    return Platform::get<ScreenshotTool>().controlsThumbnail();
}

QString SettingsViewModel::versionFooter() const {
    return "Brimlet " + appShortVersion();
}

QVariantList SettingsViewModel::skins() const {
    QVariantList list;
    for (Skin::Kind skin : Skin::allCases())
        list << QVariantMap{{"raw", Skin::rawValue(skin)},
                            {"help", skinHelp(skin)},
                            {"accent", Skin::accentColor(skin)},
                            {"second", Skin::secondColor(skin)}};
    return list;
}

void SettingsViewModel::setLaunchAtLogin(bool on) {
    // Kept even when the system refuses: start-up then leaves the login item
    // as the user wanted it.
    Settings::loginOptOut.set(!on);
    ManagedService& login = Platform::get<LoginServices>().mainApp();
    // A failure is only logged; the refresh below reads the real status. If turning on is refused
    // and the status is not Enabled, launchAtLogin ends up false although `on` was true.
    if (const auto error = on ? login.registerService() : login.unregisterService())
        qCWarning(lcSettings).noquote() << "Brimlet: logowanie –" << *error;
    refreshLaunchAtLogin();
}

void SettingsViewModel::refreshLaunchAtLogin() {
    // Always told, so that a switch the user flipped against a refusal
    // springs back.
    m_launchAtLogin = loginItemEnabled();
    emit launchAtLoginChanged();
}

void SettingsViewModel::setCutoutStyle(const QString& value) {
    // The windows follow the setting, whoever changes it.
    if (Settings::cutoutStyle.value() != value) Settings::cutoutStyle.set(value);
}

// A name that matches no skin is ignored, so the current skin stays.
void SettingsViewModel::selectSkin(const QString& raw) {
    if (const auto skin = Skin::fromRawValue(raw)) Skin::setCurrent(*skin);
}

// The leading :: picks the free function; without it this method would call itself without end.
void SettingsViewModel::quitCompletely() {
    ::quitCompletely();
}
