#include "assistant/AssistantModel.h"

#include <QLocale>
#include <QMimeData>

#include "assistant/AssistantText.h"
#include "core/Settings.h"
#include "notch/NotchState.h"
#include "platform/LanguageModel.h"
#include "platform/LanguageRecognizer.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/SelectedText.h"
#include "platform/ServiceRegistry.h"
#include "widgets/WidgetStore.h"

namespace {

constexpr int kDetectionLength = 1000;
constexpr int kSelectionLimit = 8000;
constexpr int kAutoTranslateLimit = 2000;
// What the copying application may take and send when the copy is read.
constexpr int kClipboardDeadlineMs = 2000;
constexpr qsizetype kClipboardMaxBytes = 4 * 1024 * 1024;

const QStringList kLanguages = {"pl", "en", "de", "es",      "fr", "it", "uk", "pt",
                                "nl", "sv", "ja", "zh-Hans", "ko", "tr", "cs"};

QString unavailableMessage(LanguageModel::Unavailable reason) {
    switch (reason) {
        case LanguageModel::Unavailable::DeviceNotEligible:
            return "Ten Mac nie obsługuje Apple Intelligence";
        case LanguageModel::Unavailable::NotEnabled:
            return "Włącz Apple Intelligence w Ustawieniach systemowych";
        case LanguageModel::Unavailable::ModelNotReady:
            return "Apple Intelligence jeszcze pobiera model – spróbuj za chwilę";
        case LanguageModel::Unavailable::Other:
            break;
    }
    return "Apple Intelligence jest teraz niedostępne";
}

}  // namespace

std::optional<QString> readClipboardText() {
    const auto contents = Platform::get<Pasteboard>().snapshot(QDeadlineTimer(kClipboardDeadlineMs),
                                                               kClipboardMaxBytes);
    if (!contents || isConcealedCopy(contents->formats()) || !contents->hasText())
        return std::nullopt;
    const QString text = contents->text();
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text;
}

std::optional<QString> readSelectedText() {
    const auto selection = Platform::get<SelectedText>().read();
    if (!selection) return std::nullopt;
    const QString text = selection->trimmed();
    if (text.isEmpty() || text.size() > kSelectionLimit) return std::nullopt;
    return text;
}

AssistantModel& AssistantModel::shared() {
    return ServiceRegistry::get<AssistantModel>();
}

AssistantModel::AssistantModel()
    : m_target(Settings::aiTarget.stored().value_or(defaultTarget())),
      m_clipboardReads("brimlet.assistant") {}

void AssistantModel::setTarget(const QString& target) {
    Settings::aiTarget.set(target);
    if (m_target == target) return;
    m_target = target;
    emit targetChanged();
}

void AssistantModel::setText(const QString& text, const Origin& origin) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || (trimmed == m_text && origin == m_origin)) return;
    m_text = trimmed;
    m_origin = origin;
    emit textChanged();
    setResult({});
    setMessage({});
    m_lastAction.reset();
}

void AssistantModel::runAction(const QString& text, Action action) {
    // The copy on the pasteboard now is not taken over the handed text later.
    // Its owner may be slow to hand it over: it is read off the main thread.
    m_clipboardReads.run<std::optional<QString>>(this, readClipboardText,
                                                 [this](std::optional<QString> clipboard) {
                                                     if (clipboard) m_lastClipboard = *clipboard;
                                                 });
    setText(text, {Origin::Kind::Selection, {}});
    m_lastSelection = m_text;
    run(action);
}

void AssistantModel::autoTranslateOnOpen(NotchState& state) {
    if (!Settings::autoTranslate.value()) return;
    const auto tab = WidgetStore::shared().tabContaining(NookWidget::Kind::Assistant);
    if (!tab) return;
    const auto text = readSelectedText();
    if (!text || text->size() > kAutoTranslateLimit || *text == m_lastAutoTranslated) return;
    const auto detected = detectLanguage(*text);
    if (!detected || detected->startsWith(m_target) || m_target.startsWith(*detected)) return;
    m_lastAutoTranslated = *text;
    state.setTab(*tab);
    setText(*text, {Origin::Kind::Selection, {}});
    run(Action::Translate);
}

void AssistantModel::run(Action action) {
    if (m_text.isEmpty()) {
        setMessage("Zaznacz albo skopiuj tekst, a potem otwórz notch");
        return;
    }
    m_lastAction = action;
    setResult({});
    setMessage({});
    if (action != Action::Translate) return generate(action);

    setBusy(true);
    const std::optional<QString> source = detectLanguage(m_text);
    m_request =
        TranslationRequest{m_request ? m_request->id + 1 : 1, source, translationTarget(source)};
    // Busy until the widget's translator has answered.
    emit translationRequested();
}

void AssistantModel::generate(Action) {
    // Summaries, corrections and explanations need the on-device model.
    setMessage(unavailableMessage(Platform::get<LanguageModel>().unavailableReason()));
    setBusy(false);
}

QString AssistantModel::secondLanguage() const {
    if (const auto stored = Settings::aiSecondTarget.stored()) return *stored;
    return m_target == "en" ? "pl" : "en";
}

QString AssistantModel::defaultTarget() {
    const QStringList preferred = QLocale::system().uiLanguages();
    if (preferred.isEmpty()) return "en";
    const QString code = QLocale::languageToCode(QLocale(preferred.first()).language());
    return kLanguages.contains(code) ? code : "en";
}

QString AssistantModel::translationTarget(const std::optional<QString>& detected) const {
    if (!detected || detected->startsWith(m_target) || m_target.startsWith(*detected))
        return secondLanguage();
    return m_target;
}

std::optional<QString> AssistantModel::detectLanguage(const QString& text) {
    return Platform::get<LanguageRecognizer>().dominantLanguage(
        firstCharacters(text, kDetectionLength));
}

void AssistantModel::setResult(const QString& result) {
    if (m_result == result) return;
    m_result = result;
    emit resultChanged();
}

void AssistantModel::setBusy(bool busy) {
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}

void AssistantModel::setMessage(const QString& message) {
    if (m_message == message) return;
    m_message = message;
    emit messageChanged();
}
