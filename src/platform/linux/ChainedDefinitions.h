#pragma once

#include <vector>

#include "platform/WordDefinitions.h"

// Several sources of definitions asked in turn: the first that has the word
// answers.
class ChainedDefinitions : public WordDefinitions {
public:
    explicit ChainedDefinitions(std::vector<std::unique_ptr<WordDefinitions>> sources);

    bool available() const override;
    std::optional<QString> define(const QString& word) override;

private:
    std::vector<std::unique_ptr<WordDefinitions>> m_sources;
};
