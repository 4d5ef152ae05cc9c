/*
 * Passes the quick translation's current request back to it together with the request's languages.
 */
#include "assistant/QuickTranslationRunner.h"

#include "assistant/QuickTranslation.h"
#include "assistant/TranslationSession.h"

QuickTranslationRunner::QuickTranslationRunner(QObject* parent) : OnScreenRunner(parent) {
    connect(&QuickTranslation::shared(), &QuickTranslation::requestChanged, this,
            &QuickTranslationRunner::requestArrived);
}

void QuickTranslationRunner::apply() {
    QuickTranslation& quick = QuickTranslation::shared();
    const auto request = quick.request();
    // m_id starts at 0 and request ids at 1, so the first request passes; a card shown again
    // repeats nothing.
    if (!request || request->id == m_id) return;
    m_id = request->id;
    quick.translateWith({request->source, request->target}, request->id);
}
