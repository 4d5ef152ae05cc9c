/*
 * Finds the auto-tab and auto-pin settings of a companion tab, and gathers the Boolean defaults
 * from the list of keys that SettingKey's constructor fills.
 */
#include "core/Settings.h"

namespace Settings {

const Setting<bool>* autoTab(NotchTab::Tab tab) {
    switch (tab) {
        case NotchTab::Tab::Editors:
            return &editorsAutoTab;
        case NotchTab::Tab::Designers:
            return &designersAutoTab;
        case NotchTab::Tab::Musicians:
            return &musiciansAutoTab;
        case NotchTab::Tab::Writers:
            return &writersAutoTab;
        case NotchTab::Tab::Browser:
            return &browserAutoTab;
        default:
            return nullptr;
    }
}

const Setting<bool>* autoPin(NotchTab::Tab tab) {
    switch (tab) {
        case NotchTab::Tab::Editors:
            return &editorsAutoPin;
        case NotchTab::Tab::Designers:
            return &designersAutoPin;
        case NotchTab::Tab::Musicians:
            return &musiciansAutoPin;
        case NotchTab::Tab::Writers:
            return &writersAutoPin;
        case NotchTab::Tab::Browser:
            return &browserAutoPin;
        default:
            return nullptr;
    }
}

QVariantMap registeredDefaults() {
    QVariantMap out;
    // The type is tested first because toBool() also holds for a text such as "auto" or a number
    // such as 25. Defaults of false are left out: openOnHover gets an entry, petInDock none. Only
    // keys already constructed are seen.
    for (const SettingKey* setting : SettingKey::all())
        if (setting->type() == QMetaType::Bool && setting->absent().toBool())
            out.insert(setting->key(), true);
    return out;
}

}  // namespace Settings
