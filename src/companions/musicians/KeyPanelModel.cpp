/*
 * Serves the key tool's rows from two stored settings and keeps no copy: the getters read the
 * stored root and mode afresh and hand them to KeyScale. The choose methods and appear() write the
 * settings only. The store's change signal then comes back through the constructor's connection
 * and raises changed(), which makes views reread the rows.
 */
#include "companions/musicians/KeyPanelModel.h"

#include "companions/musicians/KeyScale.h"
#include "companions/musicians/LogicBridge.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

KeyPanelModel::KeyPanelModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::musiciansKey.is(key) || Settings::musiciansMinor.is(key))
                    emit changed();
            });
}

int KeyPanelModel::root() {
    return int(Settings::musiciansKey.value());
}

bool KeyPanelModel::minor() const {
    return Settings::musiciansMinor.value();
}

QVariantList KeyPanelModel::keys() const {
    QVariantList list;
    const int stored = root();
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        list << QVariantMap{{"label", KeyScale::noteName(pitchClass)},
                            {"pitchClass", pitchClass},
                            {"selected", stored == pitchClass}};
    return list;
}

QStringList KeyPanelModel::scale() const {
    return KeyScale::scale(root(), minor());
}

QVariantList KeyPanelModel::chords() const {
    const QStringList names = KeyScale::chords(root(), minor());
    const QStringList numerals = KeyScale::numerals(minor());
    QVariantList list;
    // Both lists walk the same seven-degree table, so one index serves both: for root 9 in minor,
    // i = 0 pairs Am with i.
    for (qsizetype i = 0; i < names.size(); ++i)
        list << QVariantMap{{"name", names.at(i)}, {"numeral", numerals.at(i)}};
    return list;
}

QString KeyPanelModel::progressions() const {
    return KeyScale::progressionsText(root(), minor());
}

void KeyPanelModel::chooseRoot(int pitchClass) {
    Settings::musiciansKey.set(pitchClass);
}

void KeyPanelModel::chooseMinor(bool minor) {
    Settings::musiciansMinor.set(minor);
}

void KeyPanelModel::appear() {
    LogicBridge& bridge = LogicBridge::shared();
    // Without readable fields, or when readKey() gives none, the stored key stays as it was.
    if (!bridge.fieldsAvailable()) return;
    if (const auto key = bridge.readKey()) {
        Settings::musiciansKey.set(key->pitchClass);
        Settings::musiciansMinor.set(key->minor);
    }
}
