#pragma once

#include "platform/WordDefinitions.h"

// The WordNet lexical database through its command-line browser ("wn"),
// asked for the overview of every sense of a word.
class WordNetDefinitions : public WordDefinitions {
public:
    explicit WordNetDefinitions(QString program);

    bool available() const override;
    std::optional<QString> define(const QString& word) override;

private:
    QString m_program;
};
