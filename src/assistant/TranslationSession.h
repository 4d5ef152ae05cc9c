#pragma once

#include <QString>
#include <optional>

class PendingText;

// The languages a translation view works with: the view hands one to the
// model it shows, which translates its text with it.
struct TranslationSession {
    std::optional<QString> source;  // none: the translator recognises it
    QString target;

    // Starts translating `text`; the caller owns the pending text.
    PendingText* translate(const QString& text) const;
};
