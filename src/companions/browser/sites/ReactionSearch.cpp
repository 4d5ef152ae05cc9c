/*
 * Finds reaction controls in a page's accessibility tree. search() walks the tree level by level
 * and leaves the choice to the caller's test, for which isLikeButton() and isPickerEntry() are
 * suited: both check an object's role first and then its label.
 */
#include "companions/browser/sites/ReactionSearch.h"

#include <QQueue>
#include <array>

#include "companions/browser/sites/SiteText.h"

namespace ReactionSearch {

namespace {

// The roles of the web page's buttons; a button that can stay pressed (as a
// like button does) is a toggle button on the accessibility bus.
bool isButtonRole(const QString& role) {
    return role == u"push button" || role == u"toggle button";
}

}  // namespace

QString label(AccessibilityReader& reader, const AccessibleObject& object) {
    using Attribute = AccessibilityReader::Attribute;
    for (Attribute attribute : {Attribute::Description, Attribute::Title}) {
        const auto text = reader.text(object, attribute);
        // An empty description counts as missing, so the title still gets its turn.
        if (text && !text->isEmpty()) return *text;
    }
    return {};
}

bool isLikeButton(AccessibilityReader& reader, const AccessibleObject& object) {
    const QString role = reader.role(object).value_or(QString());
    if (!isButtonRole(role) && role != u"link") return false;
    const QString name = SiteText::trimSpaces(label(reader, object));
    // This must come before the prefix test: "Zmień reakcję: Super" starts with a known prefix and
    // would otherwise pass.
    if (name.contains(u':')) return false;
    const QString lower = name.toLower();
    // Compared with lower-cased text, so entries must be lower case. The space after the English
    // words keeps "reactions" from matching "react ".
    static const std::array<QString, 6> prefixes{"zareaguj", "usuń reakcję", "zmień reakcję",
                                                 "react ",   "remove ",      "change "};
    for (const QString& prefix : prefixes)
        if (lower.startsWith(prefix)) return true;
    return lower == u"like" || lower == u"lubię to!";
}

bool isPickerEntry(AccessibilityReader& reader, const AccessibleObject& object,
                   const QStringList& labels) {
    const QString role = reader.role(object).value_or(QString());
    if (!isButtonRole(role) && role != u"menu item" && role != u"radio button") return false;
    // The label is compared as read, neither trimmed nor lower-cased, so `labels` must hold the
    // exact spelling.
    return labels.contains(label(reader, object));
}

QList<AccessibleObject> search(AccessibilityReader& reader, const AccessibleObject& root, int limit,
                               const std::function<bool(const AccessibleObject&)>& test) {
    QList<AccessibleObject> found;
    QQueue<AccessibleObject> queue;
    VisitedObjects visited;
    visited.firstVisit(root);
    queue.enqueue(root);
    // The limit counts objects taken from the queue, not matches. With a limit of 1 only the root
    // is tested.
    for (int taken = 0; !queue.isEmpty() && taken < limit; ++taken) {
        const AccessibleObject object = queue.dequeue();
        if (test(object)) found.append(object);
        if (const auto children = reader.children(object, AccessibilityReader::kMaxChildren))
            for (const AccessibleObject& child : *children)
                if (visited.firstVisit(child)) queue.enqueue(child);
    }
    return found;
}

}  // namespace ReactionSearch
