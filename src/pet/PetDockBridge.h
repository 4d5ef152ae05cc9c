#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "pet/NotchPet.h"

// The notch side of the pet's exchange with the Dock application: the pet
// leaves the notch for the Dock and comes back, and the kind chosen on
// either side follows on the other. "pet.inDock" says where the pet lives.
class PetDockBridge : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kAsk = "com.quillfen.pet.ask";
    static constexpr const char* kToDock = "com.quillfen.pet.toDock";
    static constexpr const char* kKind = "com.quillfen.pet.kind";
    static constexpr const char* kState = "com.quillfen.pet.state";
    static constexpr const char* kToNotch = "com.quillfen.pet.toNotch";
    static constexpr const char* kAskKind = "com.quillfen.pet.askKind";

    static PetDockBridge& shared();

    // Once at launch: observers, the pet back in the notch, and a question
    // to the Dock application when it runs.
    void start();
    bool isStarted() const { return m_started; }
    // Sinks the pet out of the notch and hands it to the Dock application,
    // when that runs and a kind is chosen (absent = fox).
    void sendPetToDock();
    void handOverPetToDock(NotchPet::Kind kind);
    // Tells the Dock application the chosen kind (absent = fox), when it names one.
    void postPetKind();

    static bool isDockAppRunning();

private:
    friend class ServiceRegistry;
    PetDockBridge() = default;

    void received(const QString& name, const QVariantMap& userInfo);
    void onPetState(const QVariantMap& userInfo);
    void onPetToNotch(const QVariantMap& userInfo);
    void petKindDefaultsChanged(const QString& key);
    void onDockAppTerminated();
    void setInDock(bool inDock);
    static std::optional<NotchPet::Kind> chosenKind();
    static std::optional<QString> receivedKind(const QVariantMap& userInfo);

    bool m_started = false;
    std::optional<QString> m_lastPetKind;  // "pet.kind" as last seen
};

void startPetDockBridge();
void sendPetToDock();
