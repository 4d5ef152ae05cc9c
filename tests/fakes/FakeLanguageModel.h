#pragma once

#include "platform/LanguageModel.h"

class FakeLanguageModel : public LanguageModel {
public:
    Unavailable unavailableReason() const override { return reason; }
    Unavailable reason = Unavailable::Other;
};
