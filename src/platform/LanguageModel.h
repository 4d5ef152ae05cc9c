#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class PendingText;

// A language model on this machine that summarises, corrects and explains
// text. Nothing the user hands it may leave the machine: a server at any
// address other than this machine's own counts as no model at all.
class LanguageModel {
public:
    enum class Unavailable { DeviceNotEligible, NotEnabled, ModelNotReady, Other };

    // Where the model is served, which model answers, and the languages it
    // answers well in; other languages go through English.
    struct Server {
        QUrl address;
        QString model;
        QStringList languages;
    };

    virtual ~LanguageModel() = default;
    static std::unique_ptr<LanguageModel> createDefault();

    virtual void setServer(const Server& server) = 0;
    // Asks whether the model can answer now; `done` gets none when it can, on
    // the main thread, unless `context` is gone by then.
    virtual void availability(QObject* context,
                              std::function<void(std::optional<Unavailable>)> done) = 0;
    // Whether the model answers well in the language ("pl", "zh-Hans").
    virtual bool supports(const QString& language) const = 0;
    // Answers `prompt` under the instructions; a streamed answer reports the
    // whole answer so far as it grows. The caller owns the pending text.
    virtual PendingText* respond(const QString& instructions, const QString& prompt,
                                 bool streamed) = 0;
};
