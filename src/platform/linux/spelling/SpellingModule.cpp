// The entry point of the spelling module, looked up by name when it is
// loaded.
#include "platform/linux/spelling/HunspellSpellChecker.h"

extern "C" Q_DECL_EXPORT SpellChecker* brimletCreateSpellChecker() {
    return new HunspellSpellChecker({"/usr/share/hunspell", "/usr/local/share/hunspell"});
}
