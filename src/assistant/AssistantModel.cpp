/*
 * Keeps one text with its origin and runs one action on it at a time, publishing every change
 * through signals. Reads of the selection, the clipboard and dropped files are queued on m_reads,
 * and their callbacks decide from m_lastSelection, m_lastClipboard, m_cleared and m_handedIn
 * whether what was read may replace the text. run cancels the run before it, then either starts an
 * AssistantTask or publishes a translation request that waits for translateWith. Unless cancelled,
 * both ways finish with setBusy(false).
 */
#include "assistant/AssistantModel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMimeData>

#include "assistant/AssistantTask.h"
#include "assistant/DroppedFileText.h"
#include "assistant/LanguageDisplayName.h"
#include "assistant/TranslationSession.h"
#include "core/FirstCharacters.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "platform/LanguageRecognizer.h"
#include "platform/Pasteboard.h"
#include "platform/PendingText.h"
#include "platform/Platform.h"
#include "platform/SelectedText.h"
#include "platform/ServiceRegistry.h"
#include "widgets/WidgetStore.h"

namespace {

constexpr int kDetectionLength = 1000;
constexpr int kSelectionLimit = 8000;
constexpr int kAutoTranslateLimit = 2000;
// Cut lengths for the model's input: a text of 6000 plain letters is summarized whole, but only
// its first 4000 are fixed or explained.
constexpr int kSummaryInput = 9000;
constexpr int kOtherInput = 4000;
// What the copying application may take and send when the copy is read.
constexpr int kClipboardDeadlineMs = 2000;
constexpr qsizetype kClipboardMaxBytes = 4 * 1024 * 1024;

const char* const kNoText = "Zaznacz albo skopiuj tekst, a potem otwórz notch";
const char* const kNoFileText = "W tym pliku nie ma tekstu do odczytania";

// In the order of the Action enum, since rawName and action convert by position: "explain" is at
// 2, which is Action::Explain.
const QStringList kRawNames = {"summarize", "fix", "explain", "translate"};

struct Captured {
    std::optional<QString> selection;
    std::optional<QString> clipboard;
};

}  // namespace

std::optional<QString> readClipboardText() {
    const auto contents = Platform::get<Pasteboard>().snapshot(QDeadlineTimer(kClipboardDeadlineMs),
                                                               kClipboardMaxBytes);
    if (!contents || isConcealedCopy(contents->formats()) || !contents->hasText())
        return std::nullopt;
    const QString text = contents->text();
    // Only the blank test trims: the text goes back as copied, and m_lastClipboard is compared
    // with later copies in that untrimmed form.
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

const QStringList& AssistantModel::languages() {
    static const QStringList list = {"pl", "en", "de", "es",      "fr", "it", "uk", "pt",
                                     "nl", "sv", "ja", "zh-Hans", "ko", "tr", "cs"};
    return list;
}

QString AssistantModel::rawName(Action action) {
    return kRawNames.value(int(action));
}

std::optional<AssistantModel::Action> AssistantModel::action(const QString& rawName) {
    const qsizetype index = kRawNames.indexOf(rawName);
    if (index < 0) return std::nullopt;
    return Action(index);
}

AssistantModel& AssistantModel::shared() {
    return ServiceRegistry::get<AssistantModel>();
}

AssistantModel::AssistantModel()
    : m_target(Settings::aiTarget.stored().value_or(defaultTarget())),
      m_reads("brimlet.assistant") {}

AssistantModel::~AssistantModel() {
    cancelRun();
    m_reads.drain();
}

// Once drained, the reads have left their results as queued calls to this object. They are
// delivered here without the event loop, so call this on the object's own thread.
void AssistantModel::finishReads() {
    m_reads.drain();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void AssistantModel::setTarget(const QString& target) {
    // Stored even when the target stays the same: choosing the language that was only the default
    // so far makes it a fixed choice.
    Settings::aiTarget.set(target);
    if (m_target == target) return;
    m_target = target;
    emit targetChanged();
}

void AssistantModel::setText(const QString& text, const Origin& origin) {
    const QString trimmed = text.trimmed();
    // A blank text cannot empty the model; clear and loadFile do that themselves. The same text
    // from another origin still drops the old outcome, but without textChanged.
    if (trimmed.isEmpty() || (trimmed == m_text && origin == m_origin)) return;
    if (m_text != trimmed) {
        m_text = trimmed;
        emit textChanged();
    }
    setOrigin(origin);
    setResult({});
    setMessage({});
    setLastAction(std::nullopt);
}

void AssistantModel::capture() {
    m_reads.run<Captured>(
        this,
        [] {
            return Captured{readSelectedText(), readClipboardText()};
        },
        [this](Captured captured) {
            // Text handed in (a dropped file, a request over the bus) wins over
            // the selection there was when it came: without a focused
            // accessible object the selection is whatever was last selected
            // anywhere. A selection made after it is the user's new choice.
            // Until the selection at the hand-in is known, any counts as it.
            if (captured.selection && m_handedIn &&
                (!m_handInSeen || *captured.selection == m_lastSelection)) {
                // Noted but not taken, and without a return: a new copy may still replace the
                // handed-in text below.
                m_lastSelection = *captured.selection;
            } else if (captured.selection &&
                       (!m_cleared || *captured.selection != m_lastSelection)) {
                // Unless the user cleared, even an unchanged selection comes ahead of the
                // clipboard. Returning here leaves m_lastClipboard alone, so a copy made meanwhile
                // still counts as new at a later capture without a selection.
                m_lastSelection = *captured.selection;
                m_cleared = false;
                m_handedIn = false;
                setText(*captured.selection, {Origin::Kind::Selection, {}});
                return;
            }
            if (captured.clipboard && *captured.clipboard != m_lastClipboard) {
                m_lastClipboard = *captured.clipboard;
                m_cleared = false;
                // A dropped file's text is never replaced by a later copy.
                if (m_origin.kind != Origin::Kind::File || m_text.isEmpty()) {
                    setText(*captured.clipboard, {Origin::Kind::Clipboard, {}});
                    m_handedIn = false;
                }
                return;
            }
            if (m_text.isEmpty() && !m_cleared && captured.clipboard)
                setText(*captured.clipboard, {Origin::Kind::Clipboard, {}});
        });
}

// Unlike capture, takes the copy even if it was seen before or a file's text is there. m_cleared
// stays as it is, so after a clear and a paste the selection last noted does not push the pasted
// text out.
void AssistantModel::takeClipboard() {
    m_reads.run<std::optional<QString>>(this, readClipboardText,
                                        [this](std::optional<QString> clipboard) {
                                            if (!clipboard) return;
                                            m_lastClipboard = *clipboard;
                                            setText(*clipboard, {Origin::Kind::Clipboard, {}});
                                            m_handedIn = false;
                                        });
}

void AssistantModel::markClipboardSeen() {
    // Reads are taken in the order asked, so a capture asked for after this one already compares
    // with the copy noted here.
    m_reads.run<std::optional<QString>>(this, readClipboardText,
                                        [this](std::optional<QString> clipboard) {
                                            if (clipboard) m_lastClipboard = *clipboard;
                                        });
}

void AssistantModel::clear() {
    cancelRun();
    markClipboardSeen();
    if (!m_text.isEmpty()) {
        m_text.clear();
        emit textChanged();
    }
    setResult({});
    setMessage({});
    // m_request stays for its id, but without a last action translateWith ignores a late hand-over
    // of it.
    setLastAction(std::nullopt);
    setBusy(false);
    setOrigin({});
    m_cleared = true;
    m_handedIn = false;
}

void AssistantModel::loadFile(const QUrl& url, std::optional<Action> action) {
    const QString name = url.fileName();
    // Only files on this machine: nothing is fetched from the network.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    // Both are read in one job, so the selection at the drop is known when the text is taken and
    // m_handInSeen can be set at once.
    struct Dropped {
        std::optional<QString> text;
        std::optional<QString> selection;  // the one there is at the drop
    };
    m_reads.run<Dropped>(
        this,
        [path]() -> Dropped {
            if (path.isEmpty()) return {};
            return {DroppedFileText::read(path), readSelectedText()};
        },
        [this, name, action](Dropped dropped) {
            const Origin origin{Origin::Kind::File, name};
            const std::optional<QString>& text = dropped.text;
            if (text && !text->trimmed().isEmpty()) {
                setText(*text, origin);
                if (dropped.selection) m_lastSelection = *dropped.selection;
                m_handedIn = true;
                m_handInSeen = true;
                if (action) run(*action);
                return;
            }
            // setText ignores blank text, so the old text is removed here. m_cleared is not set,
            // which lets the next capture fill the model again.
            if (!m_text.isEmpty()) {
                m_text.clear();
                emit textChanged();
            }
            setResult({});
            setOrigin(origin);
            setMessage(kNoFileText);
        });
}

void AssistantModel::runAction(const QString& text, Action action) {
    m_cleared = false;
    setText(text, {Origin::Kind::Selection, {}});
    // m_text and not text, because it is trimmed as read selections are. It holds until the read
    // below finds an actual selection.
    m_lastSelection = m_text;
    m_handedIn = true;
    m_handInSeen = false;
    // The copy on the pasteboard and the selection there are now are not
    // taken over the handed text later; a later one is.
    m_reads.run<Captured>(
        this,
        [] {
            return Captured{readSelectedText(), readClipboardText()};
        },
        [this](Captured seen) {
            if (seen.clipboard) m_lastClipboard = *seen.clipboard;
            // A paste, a new copy or a clear may have ended the hand-in before this answer; the
            // selection found then no longer belongs to the handed text.
            if (!m_handedIn) return;
            if (seen.selection) m_lastSelection = *seen.selection;
            m_handInSeen = true;
        });
    run(action);
}

void AssistantModel::autoTranslateOnOpen(NotchState& state) {
    if (!Settings::autoTranslate.value()) return;
    if (!WidgetStore::shared().tabContaining(NookWidget::Kind::Assistant)) return;
    // The application in front is asked off the main thread; the notch may
    // be gone by the time it answers.
    QPointer<NotchState> notch(&state);
    m_reads.run<std::optional<QString>>(
        this, readSelectedText, [this, notch](std::optional<QString> text) {
            const auto tab = WidgetStore::shared().tabContaining(NookWidget::Kind::Assistant);
            if (!notch || !tab || m_handedIn) return;
            if (!text || text->size() > kAutoTranslateLimit || *text == m_lastAutoTranslated)
                return;
            const auto detected = detectLanguage(*text);
            // Prefixes are compared both ways, so a target of "zh-Hans" matches a detected "zh",
            // and a target of "en" would match "en-GB".
            if (!detected || detected->startsWith(m_target) || m_target.startsWith(*detected))
                return;
            // Noted only once it is translated: a selection skipped for its language is tried
            // again after the target has changed.
            m_lastAutoTranslated = *text;
            notch->setTab(*tab);
            setText(*text, {Origin::Kind::Selection, {}});
            run(Action::Translate);
        });
}

void AssistantModel::run(Action action) {
    if (m_text.isEmpty()) {
        setMessage(kNoText);
        return;
    }
    cancelRun();
    setLastAction(action);
    setResult({});
    setMessage({});
    setBusy(true);
    if (action != Action::Translate) return generate(action);

    const std::optional<QString> source = detectLanguage(m_text);
    // The id grows from 1 with each request, so translateWith can tell a repeated translation from
    // the one it is working on.
    m_request =
        TranslationRequest{m_request ? m_request->id + 1 : 1, source, translationTarget(source)};
    // Busy until the widget's translator has answered.
    emit translationRequestChanged();
}

void AssistantModel::generate(Action action) {
    const QString input =
        firstCharacters(m_text, action == Action::Summarize ? kSummaryInput : kOtherInput);
    auto* task = new AssistantTask(action, input, this);
    m_task = task;
    // answered brings the whole text each time, so setResult replaces and does not append.
    connect(task, &AssistantTask::answered, this, &AssistantModel::setResult);
    connect(task, &AssistantTask::failed, this, &AssistantModel::setMessage);
    connect(task, &AssistantTask::ended, this, [this, task] {
        task->deleteLater();
        // A task that is no longer the current one must not end the busy state of the run that
        // replaced it.
        if (m_task != task) return;
        m_task = nullptr;
        setBusy(false);
    });
    task->start();
}

void AssistantModel::cancelRun() {
    // A cancelled run writes nothing more, `busy` included: the next run owns it.
    if (m_task) {
        // Disconnected before cancel, so that nothing cancel sets off reaches the model.
        // deleteLater, because this may run inside one of the task's own signals.
        m_task->disconnect(this);
        m_task->cancel();
        m_task->deleteLater();
        m_task = nullptr;
    }
    if (m_translation) {
        m_translation->disconnect(this);
        m_translation->cancel();
        m_translation->deleteLater();
        m_translation = nullptr;
    }
}

void AssistantModel::translateWith(const TranslationSession& session) {
    if (m_lastAction != Action::Translate || !m_request) return;
    // Compared only while m_translation lives, so a finished request can be handed over again.
    if (m_translation && m_translating == m_request->id) return;
    cancelRun();
    m_translating = m_request->id;
    PendingText* pending = session.translate(m_text);
    m_translation = pending;
    pending->onEnd(this, [this](std::optional<QString> text, PendingText::Failure failure) {
        m_translation = nullptr;
        if (text)
            setResult(*text);
        else if (failure != PendingText::Failure::Cancelled)
            setMessage(translationFailedText());
        // A cancellation writes no message, but busy still has to end: run set it and left it to
        // this callback.
        setBusy(false);
    });
}

void AssistantModel::copyResult() {
    if (m_result.isEmpty()) return;
    auto item = std::make_unique<QMimeData>();
    item->setText(m_result);
    Platform::get<Pasteboard>().write(std::move(item));
}

void AssistantModel::cycleTarget() {
    // A target outside the list counts as index 0, so the next is "en". From "cs", index 14 of 15,
    // (14 + 1) % 15 returns to "pl".
    const qsizetype index = std::max<qsizetype>(0, languages().indexOf(m_target));
    setTarget(languages().value((index + 1) % languages().size()));
    if (m_lastAction == Action::Translate) run(Action::Translate);
}

QString AssistantModel::secondLanguage() const {
    if (const auto stored = Settings::aiSecondTarget.stored()) return *stored;
    return m_target == "en" ? "pl" : "en";
}

QString AssistantModel::defaultTarget() {
    const QStringList preferred = QLocale::system().uiLanguages();
    if (preferred.isEmpty()) return "en";
    // Only the first preferred language counts, without its country: "pl-PL" gives "pl", while
    // "fi-FI" gives "fi", which is not in the list and ends as "en".
    const QString code = QLocale::languageToCode(QLocale(preferred.first()).language());
    // A preferred Chinese reaches the list's Simplified Chinese.
    if (code == "zh") return "zh-Hans";
    return languages().contains(code) ? code : "en";
}

QString AssistantModel::translationTarget(const std::optional<QString>& detected) const {
    // With target "pl" and no stored second language, a "de" text goes to "pl", while a "pl" text
    // or one of unknown language goes to "en".
    if (!detected || detected->startsWith(m_target) || m_target.startsWith(*detected))
        return secondLanguage();
    return m_target;
}

QString AssistantModel::translationFailedText() {
    return "Nie udało się przetłumaczyć. Sprawdź serwer tłumacza.";
}

std::optional<QString> AssistantModel::detectLanguage(const QString& text) {
    return Platform::get<LanguageRecognizer>().dominantLanguage(
        firstCharacters(text, kDetectionLength));
}

// Like the setters below, emits only on a real change, so run and clear can reset everything
// without announcing values that stayed.
void AssistantModel::setOrigin(const Origin& origin) {
    if (m_origin == origin) return;
    m_origin = origin;
    emit originChanged();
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

void AssistantModel::setLastAction(std::optional<Action> action) {
    if (m_lastAction == action) return;
    m_lastAction = action;
    emit lastActionChanged();
}
