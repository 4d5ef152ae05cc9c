/*
 * Builds the default word lookup from two sources and asks them in order, stopping at the first
 * that has the word. The list is fixed at construction, so its order is the priority.
 */
#include "platform/linux/ChainedDefinitions.h"

#include <QStandardPaths>
#include <algorithm>

#include "platform/linux/DictdDefinitions.h"
#include "platform/linux/WordNetDefinitions.h"

std::unique_ptr<WordDefinitions> WordDefinitions::createDefault() {
    // WordNet knows English words; a dictionary server the user runs adds
    // whatever databases they installed for it, Polish among them.
    std::vector<std::unique_ptr<WordDefinitions>> sources;
    // Without `wn` on the PATH this passes an empty path, and the source still joins the chain.
    sources.push_back(std::make_unique<WordNetDefinitions>(QStandardPaths::findExecutable("wn")));
    sources.push_back(std::make_unique<DictdDefinitions>());
    return std::make_unique<ChainedDefinitions>(std::move(sources));
}

ChainedDefinitions::ChainedDefinitions(std::vector<std::unique_ptr<WordDefinitions>> sources)
    : m_sources(std::move(sources)) {}

bool ChainedDefinitions::available() const {
    return std::any_of(m_sources.begin(), m_sources.end(),
                       [](const auto& source) { return source->available(); });
}

// An empty string in the optional would count as an answer; only nullopt moves on to the next
// source.
std::optional<QString> ChainedDefinitions::define(const QString& word) {
    for (const auto& source : m_sources)
        if (auto definition = source->define(word)) return definition;
    return std::nullopt;
}
