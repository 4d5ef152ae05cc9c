#include "platform/linux/AtspiSelection.h"

#include "platform/linux/AtspiBus.h"

using AtspiBus::Ref;

namespace AtspiSelection {

Answer read(QDeadlineTimer deadline) {
    const auto bus = AtspiBus::connect(deadline);
    if (!bus) return {};
    for (const Ref& application :
         AtspiBus::children(*bus, {AtspiBus::registry, AtspiBus::rootPath}, deadline)) {
        for (const Ref& window : AtspiBus::children(*bus, application, deadline)) {
            if (!(AtspiBus::state(*bus, window, deadline) & AtspiBus::activeState)) continue;
            if (const auto object = AtspiBus::focused(*bus, window, deadline))
                return {true, AtspiBus::selection(*bus, *object, deadline)};
        }
    }
    return {};
}

}  // namespace AtspiSelection
