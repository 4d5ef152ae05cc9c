/*
 * Passes a text and the session's language pair to the platform's translator.
 */
#include "assistant/TranslationSession.h"

#include "assistant/LocalServices.h"
#include "platform/Translator.h"

PendingText* TranslationSession::translate(const QString& text) const {
    return LocalServices::translator().translate(text, source, target);
}
