/*
 * Picks a fixed width by tab; each flag matters to one tab only, and tabs without a case get 98.
 */
#include "core/EarWidth.h"

double earWidth(NotchTab::Tab tab, bool wideWriters, bool reactions) {
    using Tab = NotchTab::Tab;
    switch (tab) {
        case Tab::Editors:
            return 108;
        case Tab::Musicians:
            return 132;
        case Tab::Writers:
            return wideWriters ? 132 : 98;
        case Tab::Browser:
            return reactions ? 126 : 98;
        default:
            return 98;
    }
}
