#include "pet/NotchPet.h"

#include "core/Settings.h"
#include "platform/Platform.h"

std::optional<NotchPet::Kind> NotchPet::kindFromRawValue(const QString& raw) {
    if (raw == "fox") return Kind::Fox;
    if (raw == "cat") return Kind::Cat;
    if (raw == "panda") return Kind::Panda;
    if (raw == "frog") return Kind::Frog;
    if (raw == "bunny") return Kind::Bunny;
    return std::nullopt;
}

std::optional<NotchPet::Kind> NotchPet::kindInNotch() {
    if (Settings::petInDock.value()) return std::nullopt;
    return kindFromRawValue(Settings::petKind.value());
}
