#pragma once

#include <QStringList>

class SpellChecker;

// Corrections for a word in the user's languages: the two-letter codes of
// `preferred` ("pl-PL" → "pl") then English and Polish, each taken as the
// checker's language of that name or the first one starting with it ("pl"
// → "pl_PL"). Empty when any of them accepts the word; else the first guess
// of every language in turn, then the second, and so on to the fifth, each
// guess once.
QStringList spellingGuesses(const QString& word, const QStringList& preferred,
                            SpellChecker& checker);
