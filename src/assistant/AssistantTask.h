#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "assistant/AssistantModel.h"
#include "platform/LanguageModel.h"
#include "platform/PendingText.h"

// One summary, correction or explanation. The model answers directly in the
// text's language when it writes that language well, with the answer
// reported as it grows; otherwise the text goes to English, is answered
// there and comes back. Ends once, unless cancelled: a cancelled task
// reports nothing more.
class AssistantTask : public QObject {
    Q_OBJECT
public:
    AssistantTask(AssistantModel::Action action, const QString& input, QObject* parent);
    ~AssistantTask() override;

    void start();
    void cancel();

    // The instructions the model works under for an action.
    static QString instructions(AssistantModel::Action action);
    // The message for a model that cannot answer.
    static QString unavailableMessage(LanguageModel::Unavailable reason);

signals:
    // The whole answer so far.
    void answered(const QString& answer);
    void failed(const QString& message);
    void ended();

private:
    void generate(std::optional<LanguageModel::Unavailable> unavailable);
    void throughEnglish(const QString& language);
    // Waits for `pending`, then hands its text on; a failure ends the task.
    void await(PendingText* pending, std::function<void(const QString&)> next);
    void fail();
    void finish();

    AssistantModel::Action m_action;
    QString m_input;
    bool m_answered = false;
    bool m_cancelled = false;
    QPointer<PendingText> m_pending;
};
