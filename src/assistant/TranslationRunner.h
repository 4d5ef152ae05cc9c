#pragma once

#include "assistant/OnScreenRunner.h"

// Carries out the assistant's translations while the assistant widget is on
// screen: each new translation request, and on coming on screen the request
// the assistant is still busy with, is handed to the assistant with its
// languages.
class TranslationRunner : public OnScreenRunner {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit TranslationRunner(QObject* parent = nullptr);

private:
    void apply() override;
    bool appliesOnShow() const override;
};
