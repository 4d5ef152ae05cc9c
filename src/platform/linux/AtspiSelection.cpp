/*
 * Walks from the registry's root through the applications and their windows to the first active
 * window holding a focused object, and answers with that object's selection.
 */
#include "platform/linux/AtspiSelection.h"

#include "platform/linux/AtspiBus.h"

using AtspiBus::Ref;

namespace {

// Calls one read may make of all the applications together.
constexpr int kMaxCalls = 3000;

}  // namespace

namespace AtspiSelection {

Answer read(QDeadlineTimer deadline) {
    AccessibleRead bound({kMaxCalls, double(deadline.remainingTime()) / 1000});
    // Declared after `bound`, so it ends before the read it counts against.
    const AtspiBus::ReadScope scope(&bound);
    const auto bus = AtspiBus::connect(deadline);
    if (!bus) return {};
    for (const Ref& application :
         AtspiBus::children(*bus, {AtspiBus::registry, AtspiBus::rootPath}, deadline)) {
        for (const Ref& window : AtspiBus::children(*bus, application, deadline)) {
            if (!(AtspiBus::state(*bus, window, deadline) & AtspiBus::activeState)) continue;
            // An active window without a focused object does not end the search.
            if (const auto object = AtspiBus::focused(*bus, window, deadline))
                return {true, AtspiBus::selection(*bus, *object, deadline)};
        }
    }
    return {};
}

}  // namespace AtspiSelection
