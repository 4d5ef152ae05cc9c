#pragma once

#include <QString>
#include <memory>
#include <optional>

// Definitions of words from the dictionaries installed on the machine. A
// look-up blocks: callers keep it off the main thread.
class WordDefinitions {
public:
    virtual ~WordDefinitions() = default;
    static std::unique_ptr<WordDefinitions> createDefault();

    // Whether any dictionary is installed to look words up in.
    virtual bool available() const = 0;
    // The definition of the word; none when no dictionary has it.
    virtual std::optional<QString> define(const QString& word) = 0;
};
