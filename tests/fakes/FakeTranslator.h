#pragma once

#include <QList>
#include <QPointer>
#include <QSet>

#include "fakes/FakePendingText.h"
#include "platform/Translator.h"

// A translator that answers at once which pairs it has, and whose
// translations the test writes through the pending texts it records.
class FakeTranslator : public Translator {
public:
    struct Call {
        QString text;
        std::optional<QString> source;
        QString target;
        QPointer<FakePendingText> reply;
    };

    void setServer(const QUrl& a) override { address = a; }
    void installed(const QString& from, const QString& to, QObject*,
                   std::function<void(bool)> done) override {
        done(pairs.contains(from + ">" + to));
    }
    PendingText* translate(const QString& text, const std::optional<QString>& source,
                           const QString& target) override {
        auto* reply = new FakePendingText;
        calls.append({text, source, target, reply});
        return reply;
    }

    QSet<QString> pairs;  // "pl>en": installed from pl into en
    QUrl address;
    QList<Call> calls;
};
