/*
 * Hands the waiting request over when the view comes on screen.
 */
#include "assistant/OnScreenRunner.h"

void OnScreenRunner::setShown(bool shown) {
    if (m_shown == shown) return;
    m_shown = shown;
    emit shownChanged();
    if (m_shown && appliesOnShow()) apply();
}
