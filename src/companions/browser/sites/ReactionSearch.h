#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/AccessibilityReader.h"

// Breadth-first walks of a browser page's accessible tree for the reaction
// procedure.
namespace ReactionSearch {

// The name an element shows: its description, else its title; "" when it
// has neither.
QString label(AccessibilityReader& reader, const AccessibleObject& object);
// A post's like button, in any of its states ("Lubię to!", "Zmień reakcję:
// Super" is not one, "React" …).
bool isLikeButton(AccessibilityReader& reader, const AccessibleObject& object);
// An entry of the reaction picker named one of `labels`, exactly.
bool isPickerEntry(AccessibilityReader& reader, const AccessibleObject& object,
                   const QStringList& labels);
// The objects under `root` (itself included) that pass `test`, in
// breadth-first order, looking at no more than `limit` objects.
QList<AccessibleObject> search(AccessibilityReader& reader, const AccessibleObject& root, int limit,
                               const std::function<bool(const AccessibleObject&)>& test);

}  // namespace ReactionSearch
