/*
 * Moves the pet between notch and Dock by messages and keeps its kind the same on both sides.
 * start connects the observers; from then on Dock messages pass through received to a handler,
 * while local changes of the kind arrive in petKindDefaultsChanged and are posted out.
 * m_lastPetKind ties the two paths together: a kind taken from the Dock is noted there before it
 * is stored, so it is not sent back.
 */
#include "pet/PetDockBridge.h"

#include "core/CollapsedWidthBroadcast.h"
#include "core/Settings.h"
#include "pet/PetMotion.h"
#include "platform/Clock.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/DockApplication.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

namespace {

// How long sendPetToDock lets the pet sink before it hands over.
constexpr double kSinkSeconds = 0.42;
// Separates the jump to full drop from the spring back to 0, so the rise starts from below.
constexpr double kRiseDelay = 0.05;

}  // namespace

PetDockBridge& PetDockBridge::shared() {
    return ServiceRegistry::get<PetDockBridge>();
}

void startPetDockBridge() {
    PetDockBridge::shared().start();
}

void sendPetToDock() {
    PetDockBridge::shared().sendPetToDock();
}

bool PetDockBridge::isDockAppRunning() {
    return Platform::get<DockApplication>().isRunning();
}

std::optional<NotchPet::Kind> PetDockBridge::chosenKind() {
    // An absent "pet.kind" is the fox, as the notch and the settings row show it.
    return NotchPet::kindFromRawValue(Settings::petKind.value());
}

std::optional<QString> PetDockBridge::receivedKind(const QVariantMap& userInfo) {
    const QVariant kind = userInfo.value("kind");
    // toString would also turn a number into text, so the type is checked first; a missing key
    // gives an invalid variant and fails here too.
    if (kind.typeId() != QMetaType::QString) return std::nullopt;
    const QString name = kind.toString();
    if (!NotchPet::kindFromRawValue(name)) return std::nullopt;
    return name;
}

void PetDockBridge::start() {
    // A second run would connect the slots again and handle each message twice.
    if (m_started) return;
    m_started = true;
    // Taken before the observers connect, so the first notification has a value to compare with.
    m_lastPetKind = Settings::petKind.stored();
    DockApplication& dock = Platform::get<DockApplication>();
    // Messages from the Dock application count only when it sent them itself.
    connect(&dock, &DockApplication::received, this, &PetDockBridge::received);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            &PetDockBridge::petKindDefaultsChanged);
    connect(&dock, &DockApplication::terminated, this, &PetDockBridge::onDockAppTerminated);
    // The pet always starts in the notch.
    if (Settings::petInDock.value()) setInDock(false);
    // Asked after the reset above, so a state message that comes back can still put the pet in the
    // Dock.
    dock.checkRunning(this, [](bool running) {
        if (running) Platform::get<DistributedNotificationCenter>().post(kAsk);
    });
}

void PetDockBridge::received(const QString& name, const QVariantMap& userInfo) {
    if (name == kState)
        onPetState(userInfo);
    else if (name == kToNotch)
        onPetToNotch(userInfo);
    else if (name == kAskKind)
        postPetKind();
}

void PetDockBridge::sendPetToDock() {
    if (!isDockAppRunning()) return;
    const auto kind = chosenKind();
    if (!kind) return;
    PetMotion::shared().setDrop(1, PetMotion::Transition::EaseIn);
    // The kind is captured now; a change during the wait does not alter what is handed over.
    Platform::get<Clock>().after(kSinkSeconds, this, [this, kind] { handOverPetToDock(*kind); });
}

void PetDockBridge::handOverPetToDock(NotchPet::Kind kind) {
    // Stored before the drop is reset: by the time it returns to 0, NotchPet::kindInNotch already
    // gives none.
    if (!Settings::petInDock.value()) setInDock(true);
    PetMotion::shared().setDrop(0, PetMotion::Transition::Instant);
    Platform::get<DistributedNotificationCenter>().post(kToDock,
                                                        {{"kind", NotchPet::rawValue(kind)}});
}

void PetDockBridge::postPetKind() {
    if (const auto kind = chosenKind())
        Platform::get<DistributedNotificationCenter>().post(kKind,
                                                            {{"kind", NotchPet::rawValue(*kind)}});
}

void PetDockBridge::onPetState(const QVariantMap& userInfo) {
    const auto kind = receivedKind(userInfo);
    // A stored kind that names no animal is left alone, and an equal one is not written again.
    if (kind && chosenKind() && Settings::petKind.value() != *kind) {
        // Recorded first: when the Dock sends "cat" over "fox", the change notification finds
        // "cat" here and petKindDefaultsChanged stops.
        m_lastPetKind = kind;
        Settings::petKind.set(*kind);
    }
    const QVariant place = userInfo.value("place");
    // A place that is missing or not text counts as the notch.
    const bool inDock = place.typeId() == QMetaType::QString && place.toString() == "dock";
    if (inDock != Settings::petInDock.value()) setInDock(inDock);
}

void PetDockBridge::onPetToNotch(const QVariantMap& userInfo) {
    if (const auto kind = receivedKind(userInfo)) {
        m_lastPetKind = kind;
        Settings::petKind.set(*kind);
    }
    // Set before the flag changes, so the pet is already down when it belongs to the notch again.
    PetMotion::shared().setDrop(1, PetMotion::Transition::Instant);
    if (Settings::petInDock.value()) setInDock(false);
    Platform::get<Clock>().after(
        kRiseDelay, this, [] { PetMotion::shared().setDrop(0, PetMotion::Transition::Spring); });
}

void PetDockBridge::petKindDefaultsChanged(const QString& key) {
    if (key != Settings::petKind.key()) return;
    const auto kind = Settings::petKind.stored();
    if (kind == m_lastPetKind) return;
    m_lastPetKind = kind;
    postPetKind();
}

void PetDockBridge::onDockAppTerminated() {
    // Otherwise the setting would go on naming the Dock and kindInNotch would stay none.
    if (Settings::petInDock.value()) setInDock(false);
}

// Callers compare with the stored value first, so the width is forgotten only when the pet changes
// place.
void PetDockBridge::setInDock(bool inDock) {
    Settings::petInDock.set(inDock);
    // The collapsed notch changes width: tell the listeners again.
    CollapsedWidthBroadcast::forgetLastWidth();
}
