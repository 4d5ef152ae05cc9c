/*
 * Carries out one summarize, fix or explain action on a fixed input and reports through signals:
 * answered with the whole text so far, failed with a message, then ended. start asks whether the
 * model is available, and generate then queries it directly or, for a language it does not
 * support, goes through English. Each slow step passes through await, which keeps it in m_pending
 * for cancel to reach. m_cancelled is not reset, so a task serves for one run.
 */
#include "assistant/AssistantTask.h"

#include "assistant/LocalServices.h"
#include "platform/Translator.h"

namespace {

const char* const kUnknownLanguage =
    "Lokalny model nie zna jeszcze tego języka, a serwer tłumacza nie ma tej pary języków. "
    "Dodaj ją na serwerze tłumacza – wtedy zadziała.";
const char* const kModelFailed =
    "AI nie poradziło sobie z tym tekstem. Spróbuj krótszego fragmentu.";

}  // namespace

AssistantTask::AssistantTask(AssistantModel::Action action, const QString& input, QObject* parent)
    : QObject(parent), m_action(action), m_input(input) {}

// AssistantModel cancels a task before it deletes it, so cancel runs twice on such a task and has
// to bear that.
AssistantTask::~AssistantTask() {
    cancel();
}

QString AssistantTask::instructions(AssistantModel::Action action) {
    switch (action) {
        case AssistantModel::Action::Summarize:
            return "Summarize the user's text in 2-4 short sentences. Keep names and numbers. "
                   "Reply only with the summary, in the same language as the text.";
        case AssistantModel::Action::Fix:
            return "Correct spelling, grammar and punctuation of the user's text. Keep the "
                   "meaning, tone and language. Reply only with the corrected text.";
        case AssistantModel::Action::Explain:
            return "Explain the user's text simply, as to a curious friend, in 2-4 short "
                   "sentences. Reply in the same language as the text.";
        // Translations go to the widget's translator instead, so they have no instructions and end
        // with the empty string.
        case AssistantModel::Action::Translate:
            break;
    }
    return {};
}

QString AssistantTask::unavailableMessage(LanguageModel::Unavailable reason) {
    switch (reason) {
        case LanguageModel::Unavailable::DeviceNotEligible:
            return "Ten komputer nie uruchomi lokalnego modelu";
        case LanguageModel::Unavailable::NotEnabled:
            return "Ustaw „Serwer modelu językowego” na adres tego komputera w ustawieniach";
        case LanguageModel::Unavailable::ModelNotReady:
            return "Serwer modelu nie ma jeszcze tego modelu – pobierz go i spróbuj ponownie";
        case LanguageModel::Unavailable::Other:
            break;
    }
    return "Lokalny model jest teraz niedostępny";
}

void AssistantTask::start() {
    LocalServices::languageModel().availability(
        this,
        [this](std::optional<LanguageModel::Unavailable> unavailable) { generate(unavailable); });
}

void AssistantTask::cancel() {
    // Set first, so that callbacks already on their way find it and stay silent.
    m_cancelled = true;
    if (m_pending) {
        m_pending->disconnect(this);
        m_pending->cancel();
        // The disconnect also removed await's handlers, which would have deleted the pending text,
        // so that is done here.
        m_pending->deleteLater();
    }
}

void AssistantTask::generate(std::optional<LanguageModel::Unavailable> unavailable) {
    if (m_cancelled) return;
    if (unavailable) {
        emit failed(unavailableMessage(*unavailable));
        return finish();
    }
    // A text whose language is not recognized is handled as English.
    const QString language = AssistantModel::detectLanguage(m_input).value_or("en");
    LanguageModel& model = LocalServices::languageModel();
    if (!model.supports(language)) return throughEnglish(language);

    PendingText* answer = model.respond(instructions(m_action), m_input, true);
    connect(answer, &PendingText::snapshot, this, [this](const QString& whole) {
        if (m_cancelled) return;
        // Remembered so that a failure after the first snapshot leaves the partial answer
        // standing, without a message.
        m_answered = true;
        emit answered(whole);
    });
    await(answer, [this](const QString& whole) {
        m_answered = true;
        emit answered(whole);
        finish();
    });
}

// A "de" text is translated to "en", the model answers in English, and the answer is translated
// back to "de". Both directions are checked first, so no model run is spent on an answer that
// could not be brought back. Only the final translation is emitted; the English steps in between
// are not shown.
void AssistantTask::throughEnglish(const QString& language) {
    Translator& translator = LocalServices::translator();
    translator.installed(language, "en", this, [this, language](bool there) {
        LocalServices::translator().installed(
            "en", language, this, [this, language, there](bool back) {
                if (m_cancelled) return;
                if (!there || !back) {
                    emit failed(kUnknownLanguage);
                    return finish();
                }
                await(LocalServices::translator().translate(m_input, language, "en"),
                      [this, language](const QString& english) {
                          await(LocalServices::languageModel().respond(instructions(m_action),
                                                                       english, false),
                                [this, language](const QString& answer) {
                                    await(LocalServices::translator().translate(answer, "en",
                                                                                language),
                                          [this](const QString& translated) {
                                              m_answered = true;
                                              emit answered(translated);
                                              finish();
                                          });
                                });
                      });
            });
    });
}

void AssistantTask::await(PendingText* pending, std::function<void(const QString&)> next) {
    // Each step replaces the one before, so cancel stops the step under way. As a child of the
    // task, the pending text also goes when the task does.
    m_pending = pending;
    pending->setParent(this);
    connect(pending, &PendingText::finished, this, [this, pending, next](const QString& text) {
        // deleteLater, because this runs inside the pending text's own signal.
        pending->deleteLater();
        if (!m_cancelled) next(text);
    });
    connect(pending, &PendingText::failed, this, [this, pending](PendingText::Failure failure) {
        pending->deleteLater();
        if (m_cancelled) return;
        // A cancellation of the service's own writes nothing more.
        if (failure == PendingText::Failure::Cancelled) return finish();
        fail();
    });
}

void AssistantTask::fail() {
    // A partly written answer stays, without a message.
    if (!m_answered) emit failed(kModelFailed);
    finish();
}

void AssistantTask::finish() {
    // ended comes after the answer or the message, because AssistantModel lets go of the task on
    // it. A cancelled task does not emit it; whoever cancelled disposes of the task.
    if (!m_cancelled) emit ended();
}
