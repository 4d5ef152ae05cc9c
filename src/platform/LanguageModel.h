#pragma once

#include <memory>

// The system's on-device language model that summarises, corrects and
// explains text. No model of that kind ships with this system yet, so the
// layer only tells why it cannot answer.
class LanguageModel {
public:
    enum class Unavailable { DeviceNotEligible, NotEnabled, ModelNotReady, Other };

    virtual ~LanguageModel() = default;
    static std::unique_ptr<LanguageModel> createDefault();

    virtual Unavailable unavailableReason() const = 0;
};
