/*
 * Fetches the platform's language model and translator and points them at the configured servers.
 * The settings are read only during these calls, so ask here before each use instead of keeping
 * the reference.
 */
#include "assistant/LocalServices.h"

#include "core/Settings.h"
#include "platform/LanguageModel.h"
#include "platform/Platform.h"
#include "platform/Translator.h"

namespace LocalServices {

LanguageModel& languageModel() {
    LanguageModel& model = Platform::get<LanguageModel>();
    model.setServer({QUrl(Settings::modelAddress.value()), Settings::modelName.value(),
                     Settings::modelLanguages.value().split(' ', Qt::SkipEmptyParts)});
    return model;
}

Translator& translator() {
    Translator& translator = Platform::get<Translator>();
    translator.setServer(QUrl(Settings::translatorAddress.value()));
    return translator;
}

}  // namespace LocalServices
