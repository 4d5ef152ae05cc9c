#pragma once

#include <QHash>

#include "platform/WordDefinitions.h"

// Definitions of a fixed set of words, from a source that is or is not
// installed.
class FakeWordDefinitions : public WordDefinitions {
public:
    FakeWordDefinitions(bool available, QHash<QString, QString> known)
        : m_available(available), m_known(std::move(known)) {}

    bool available() const override { return m_available; }
    std::optional<QString> define(const QString& word) override {
        const auto found = m_known.constFind(word);
        if (found == m_known.constEnd()) return std::nullopt;
        return *found;
    }

private:
    bool m_available;
    QHash<QString, QString> m_known;
};
