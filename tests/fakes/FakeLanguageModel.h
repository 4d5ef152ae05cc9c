#pragma once

#include <QList>
#include <QPointer>

#include "fakes/FakePendingText.h"
#include "platform/LanguageModel.h"

// A model that answers at once whether it is available, and whose answers
// the test writes through the pending texts it records.
class FakeLanguageModel : public LanguageModel {
public:
    struct Call {
        QString instructions;
        QString prompt;
        bool streamed = false;
        QPointer<FakePendingText> reply;
    };

    void setServer(const Server& s) override { server = s; }
    void availability(QObject*, std::function<void(std::optional<Unavailable>)> done) override {
        done(unavailable);
    }
    bool supports(const QString& language) const override {
        return languages.contains(language.section('-', 0, 0));
    }
    PendingText* respond(const QString& instructions, const QString& prompt,
                         bool streamed) override {
        auto* reply = new FakePendingText;
        calls.append({instructions, prompt, streamed, reply});
        return reply;
    }

    std::optional<Unavailable> unavailable;  // none: the model answers
    QStringList languages{"en", "pl"};
    Server server;
    QList<Call> calls;
};
