#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct MoodInputs;

// The animated pet of the idle notch: which animal, what it is doing, and
// whether it lives in the notch at all.
class NotchPet {
public:
    enum class Kind { Fox, Cat, Panda, Frog, Bunny };
    enum class Mood { Awake, Sleeping, Hot, Dancing, Hiding, Watching, Typing, Coffee };

    static const QList<Kind>& allKinds();

    // Exact, case-sensitive raw names; anything else (the empty text too) is none.
    static std::optional<Kind> kindFromRawValue(const QString& raw);
    static std::optional<Mood> moodFromRawValue(const QString& raw);
    static QString rawValue(Kind kind);
    static QString rawValue(Mood mood);

    // The pet shown in the notch: none while it lives in the Dock application
    // ("pet.inDock"), else the kind named by "pet.kind" (absent = fox).
    static std::optional<Kind> kindInNotch();

    // The mood rule: the first test that holds, in the order of priority
    // developer switch, low battery, film, music, processor, typing, idleness,
    // then the hour of the day.
    static Mood currentMood(const MoodInputs& in);
    // A full-screen video application or browser in front, or one playing
    // sound while no music player does.
    static bool isWatchingVideo(const MoodInputs& in);

    static bool isVideoApplication(const QString& appId);
    static bool isMusicPlayer(const QString& appId);
};
