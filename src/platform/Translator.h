#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class PendingText;

// A translation service on this machine. As with the language model, a
// server at any address other than this machine's own is never asked.
class Translator {
public:
    virtual ~Translator() = default;
    static std::unique_ptr<Translator> createDefault();

    virtual void setServer(const QUrl& address) = 0;
    // Whether the service translates from one language into the other now;
    // `done` runs on the main thread unless `context` is gone by then.
    virtual void installed(const QString& from, const QString& to, QObject* context,
                           std::function<void(bool)> done) = 0;
    // Translates `text` into `target`, from `source` or from the language
    // the service recognises. The caller owns the pending text.
    virtual PendingText* translate(const QString& text, const std::optional<QString>& source,
                                   const QString& target) = 0;
};
