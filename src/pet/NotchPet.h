#pragma once

#include <QString>
#include <optional>

// The animated pet of the idle notch.
class NotchPet {
public:
    enum class Kind { Fox, Cat, Panda, Frog, Bunny };

    static std::optional<Kind> kindFromRawValue(const QString& raw);
    // The pet shown in the notch: none while it lives in the Dock application
    // ("pet.inDock"), else the kind named by "pet.kind" (absent = fox).
    static std::optional<Kind> kindInNotch();
};
