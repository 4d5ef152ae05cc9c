#include "assistant/TranslationRunner.h"

#include "assistant/AssistantModel.h"
#include "assistant/TranslationSession.h"

TranslationRunner::TranslationRunner(QObject* parent) : QObject(parent) {
    connect(&AssistantModel::shared(), &AssistantModel::translationRequestChanged, this, [this] {
        if (m_shown) apply();
    });
}

void TranslationRunner::setShown(bool shown) {
    if (m_shown == shown) return;
    m_shown = shown;
    emit shownChanged();
    // A translation asked for while the widget was away starts now.
    if (m_shown && AssistantModel::shared().busy()) apply();
}

void TranslationRunner::apply() {
    AssistantModel& model = AssistantModel::shared();
    const auto request = model.translationRequest();
    if (!request) return;
    model.translateWith({request->source, request->target});
}
