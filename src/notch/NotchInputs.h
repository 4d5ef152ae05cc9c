#pragma once

#include <functional>
#include <optional>

#include "activities/Activity.h"
#include "notch/NotchLayout.h"

// Reads the services for the notch's layout records at one moment.
class NotchInputs {
public:
    // The current live activity, else the running focus timer's.
    static std::optional<Activity> shownActivity();
    // Rows of running send jobs and downloads together.
    static qsizetype transferRowCount();
    static NotchLayout::CollapsedInputs collapsed();
    // The idle ticker has a text to show.
    static bool idleTickerText();
    static NotchState::CollapsedMode collapsedMode();
    // Calls `changed` whenever a source of the collapsed mode changes, for as
    // long as `context` lives.
    static void observeCollapsedMode(QObject* context, const std::function<void()>& changed);

    static NotchLayout::OpenInputs open(const NotchState& state);
    static QSizeF tabContentSize(NotchTab::Tab tab, bool editing);
    // The width of each side part of a companion tab's mini bar.
    static double earWidth(NotchTab::Tab tab);
    static double dropChooserWidth();
    static double tabStripWidth();
    // A thin radio strip shows under a companion's mini bar.
    static bool radioCardActive();
};
