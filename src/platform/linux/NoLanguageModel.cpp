#include "platform/LanguageModel.h"

namespace {

// No on-device language model exists here.
class NoLanguageModel : public LanguageModel {
public:
    Unavailable unavailableReason() const override { return Unavailable::Other; }
};

}  // namespace

std::unique_ptr<LanguageModel> LanguageModel::createDefault() {
    return std::make_unique<NoLanguageModel>();
}
