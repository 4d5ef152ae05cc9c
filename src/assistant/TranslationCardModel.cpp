/*
 * Presents the shared quick translation to its card and passes copying and closing back to it. The
 * result, label and body are read from it on each call, and four of its signals lead to the single
 * `changed`. Only the notch state, used for the top padding, and the copy confirmation are kept
 * here.
 */
#include "assistant/TranslationCardModel.h"

#include "assistant/AssistantModel.h"
#include "assistant/QuickTranslation.h"
#include "core/Accent.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

constexpr double kCopiedFor = 1.2;

}  // namespace

TranslationCardModel::TranslationCardModel(QObject* parent) : QObject(parent) {
    QuickTranslation& quick = QuickTranslation::shared();
    for (auto signal : {&QuickTranslation::resultChanged, &QuickTranslation::busyChanged,
                        &QuickTranslation::failedChanged, &QuickTranslation::requestChanged})
        connect(&quick, signal, this, &TranslationCardModel::changed);
}

void TranslationCardModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit notchStateChanged();
}

double TranslationCardModel::topPadding() const {
    // Only a drawn notch has to be cleared: one 32 high gives a padding of 38, while the other
    // cases, a missing state among them, get 12.
    if (!m_state || m_state->systemIsland() || !m_state->notchDrawn()) return 12;
    return m_state->notchSize().height() + 6;
}

QString TranslationCardModel::languageLabel() const {
    return QuickTranslation::shared().languageLabel();
}

QString TranslationCardModel::result() const {
    return QuickTranslation::shared().result();
}

// A failure comes first, even if a result is there. A result shows only once the work has ended,
// and an empty one counts as waiting.
TranslationCardModel::Body TranslationCardModel::body() const {
    const QuickTranslation& quick = QuickTranslation::shared();
    if (quick.failed()) return Body::Failed;
    if (!quick.busy() && !quick.result().isEmpty()) return Body::Result;
    return Body::Waiting;
}

double TranslationCardModel::bodyHeight() const {
    // Stays in step with body(): cardHeight() measures the text in just the cases where body() is
    // Result and gives 18 otherwise.
    return QuickTranslation::shared().cardHeight();
}

QFont TranslationCardModel::resultFont() const {
    return QuickTranslation::resultFont();
}

QColor TranslationCardModel::accent() const {
    return Accent::accentColor();
}

QString TranslationCardModel::failedText() const {
    return AssistantModel::translationFailedText();
}

void TranslationCardModel::copy() {
    QuickTranslation::shared().copyResult();
    setCopied(true);
    Platform::get<Clock>().after(kCopiedFor, this, [this] { setCopied(false); });
}

void TranslationCardModel::close() {
    QuickTranslation::shared().hide();
}

void TranslationCardModel::setCopied(bool copied) {
    if (m_copied == copied) return;
    m_copied = copied;
    emit copiedChanged();
}
