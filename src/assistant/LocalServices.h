#pragma once

class LanguageModel;
class Translator;

// The language model and the translator of this machine, pointed at the
// servers the settings name at the moment of asking, so that a changed
// address takes effect without a restart.
namespace LocalServices {

LanguageModel& languageModel();
Translator& translator();

}  // namespace LocalServices
