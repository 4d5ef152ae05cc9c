#include "pet/NotchPet.h"

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

std::optional<NotchPet::Kind> NotchPet::kindFromRawValue(const QString& raw) {
    if (raw == "fox") return Kind::Fox;
    if (raw == "cat") return Kind::Cat;
    if (raw == "panda") return Kind::Panda;
    if (raw == "frog") return Kind::Frog;
    if (raw == "bunny") return Kind::Bunny;
    return std::nullopt;
}

std::optional<NotchPet::Kind> NotchPet::kindInNotch() {
    const UserDefaults& defaults = Platform::get<UserDefaults>();
    if (defaults.boolValue("pet.inDock")) return std::nullopt;
    return kindFromRawValue(defaults.stringValue("pet.kind", "fox"));
}
