#pragma once

#include "assistant/OnScreenRunner.h"

// Carries out the quick translation while its card is on screen: the card's
// request, and each new one, is handed to the quick translation with its
// languages, once per runner.
class QuickTranslationRunner : public OnScreenRunner {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit QuickTranslationRunner(QObject* parent = nullptr);

private:
    void apply() override;

    int m_id = 0;  // the last request this runner handed over
};
