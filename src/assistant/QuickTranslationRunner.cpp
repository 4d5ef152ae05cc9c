#include "assistant/QuickTranslationRunner.h"

#include "assistant/QuickTranslation.h"
#include "assistant/TranslationSession.h"

QuickTranslationRunner::QuickTranslationRunner(QObject* parent) : QObject(parent) {
    connect(&QuickTranslation::shared(), &QuickTranslation::requestChanged, this, [this] {
        if (m_shown) apply();
    });
}

void QuickTranslationRunner::setShown(bool shown) {
    if (m_shown == shown) return;
    m_shown = shown;
    emit shownChanged();
    if (m_shown) apply();
}

void QuickTranslationRunner::apply() {
    QuickTranslation& quick = QuickTranslation::shared();
    const auto request = quick.request();
    if (!request || request->id == m_id) return;
    m_id = request->id;
    quick.translateWith({request->source, request->target}, request->id);
}
