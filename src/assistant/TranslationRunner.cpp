/*
 * Hands the assistant its open translation request, both when that request changes and when the
 * widget comes on screen with the assistant still busy.
 */
#include "assistant/TranslationRunner.h"

#include "assistant/AssistantModel.h"
#include "assistant/TranslationSession.h"

TranslationRunner::TranslationRunner(QObject* parent) : OnScreenRunner(parent) {
    connect(&AssistantModel::shared(), &AssistantModel::translationRequestChanged, this,
            &TranslationRunner::requestArrived);
}

bool TranslationRunner::appliesOnShow() const {
    // A translation asked for while the widget was away starts now.
    return AssistantModel::shared().busy();
}

void TranslationRunner::apply() {
    AssistantModel& model = AssistantModel::shared();
    const auto request = model.translationRequest();
    // appliesOnShow looks only at busy, so a request may be absent.
    if (!request) return;
    model.translateWith({request->source, request->target});
}
