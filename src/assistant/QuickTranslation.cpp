/*
 * Runs one quick translation at a time and keeps the state its card shows. translate() stores the
 * text, clears the old outcome and announces a numbered request; translateWith() is then called
 * back with that number and starts the session's translation. Its end sets the result or the
 * failure and clears the busy flag. A separate timer, restarted by each request, hides the card.
 */
#include "assistant/QuickTranslation.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMimeData>
#include <cmath>

#include "assistant/TranslationSession.h"
#include "core/FirstCharacters.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/PendingText.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr int kMaxSource = 4000;
constexpr double kShownFor = 60;

}  // namespace

QuickTranslation& QuickTranslation::shared() {
    return ServiceRegistry::get<QuickTranslation>();
}

QuickTranslation::~QuickTranslation() {
    cancelTranslation();
}

void QuickTranslation::translate(const QString& text) {
    const QString trimmed = text.trimmed();
    // Returns before anything is touched, so a blank text leaves a card already shown as it is.
    if (trimmed.isEmpty()) return;
    // The answer to an earlier text would show under the new one's label.
    cancelTranslation();
    m_source = firstCharacters(trimmed, kMaxSource);
    emit sourceChanged();
    setResult({});
    setFailed(false);
    setBusy(true);
    const AssistantModel& assistant = AssistantModel::shared();
    const std::optional<QString> language = AssistantModel::detectLanguage(m_source);
    // Ids start at 1, above the initial m_handled of 0, and rise by one, so translateWith() can
    // tell a new request from a handled one.
    m_request = AssistantModel::TranslationRequest{m_request ? m_request->id + 1 : 1, language,
                                                   assistant.translationTarget(language)};
    // A runner on screen calls translateWith() from within this signal, so the source, the cleared
    // outcome and the busy flag must be set before it.
    emit requestChanged();
    setVisible(true);
    scheduleHide();
}

void QuickTranslation::translateWith(const TranslationSession& session, int id) {
    // With request 2 current and handled, a second card asking for 2 is turned away, and so is a
    // late call for 1.
    if (m_handled >= id || !m_request || m_request->id != id) return;
    m_handled = id;
    cancelTranslation();
    PendingText* pending = session.translate(m_source);
    // Kept before the callback is attached, so that even an immediate end leaves the pointer null.
    m_translation = pending;
    pending->onEnd(this, [this](std::optional<QString> text, PendingText::Failure failure) {
        m_translation = nullptr;
        if (text)
            setResult(*text);
        else if (failure != PendingText::Failure::Cancelled)
            setFailed(true);
        setBusy(false);
    });
}

void QuickTranslation::cancelTranslation() {
    if (!m_translation) return;
    // Disconnected first, so that nothing cancel() emits reaches this object and alters the state
    // of the next request.
    m_translation->disconnect(this);
    m_translation->cancel();
    m_translation->deleteLater();
    m_translation = nullptr;
}

void QuickTranslation::scheduleHide() {
    // Counted from the request: a late result shows for the rest of the time.
    cancelHide();
    m_hideWork = Platform::get<Clock>().after(kShownFor, this, [this] { hide(); });
}

void QuickTranslation::cancelHide() {
    // Also called from the hide timer itself: stopped now, freed later.
    if (!m_hideWork) return;
    m_hideWork->stop();
    m_hideWork->deleteLater();
    m_hideWork = nullptr;
}

void QuickTranslation::hide() {
    cancelHide();
    setVisible(false);
    setBusy(false);
}

QString QuickTranslation::languageLabel() const {
    if (!m_request) return {};
    const QString source = m_request->source ? m_request->source->left(2).toUpper() : "?";
    return source + " → " + m_request->target.left(2).toUpper();
}

void QuickTranslation::copyResult() {
    if (m_result.isEmpty()) return;
    auto item = std::make_unique<QMimeData>();
    item->setText(m_result);
    Platform::get<Pasteboard>().write(std::move(item));
}

void QuickTranslation::setVisible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    emit visibleChanged();
}

void QuickTranslation::setResult(const QString& result) {
    if (m_result == result) return;
    m_result = result;
    emit resultChanged();
}

void QuickTranslation::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}

void QuickTranslation::setFailed(bool failed) {
    if (m_failed == failed) return;
    m_failed = failed;
    emit failedChanged();
}

const QFont& QuickTranslation::resultFont() {
    static const QFont font = [] {
        QFont f;
        // 12.5 × 72 / 96 gives 9.375 points, which is 12.5 pixels at 96 dots per inch.
        f.setPointSizeF(12.5 * 72 / 96);  // 12.5 device-independent pixels
        return f;
    }();
    return font;
}

double QuickTranslation::cardHeight() const {
    if (m_busy || m_failed || m_result.isEmpty()) return 18;
    const QRectF text = QFontMetricsF(resultFont())
                            .boundingRect(QRectF(0, 0, 424, 1e6), Qt::TextWordWrap, m_result);
    // The layout height of 1e6 leaves only the width to force wrapping. A text 30.4 high gives 31
    // + 2 = 33; one 126.5 high would give 129 and is held at 128.
    return std::min(128.0, std::ceil(text.height()) + 2);
}
