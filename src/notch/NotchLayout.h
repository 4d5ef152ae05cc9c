#pragma once

#include <QSizeF>
#include <optional>

#include "activities/Activity.h"
#include "core/NotchState.h"

struct ScreenInfo;

// The collapsed-mode choice and the size maths of the notch, as plain
// functions of a screen's cut-out geometry and a record of what the services
// show at one moment. NotchState fills the records from the services.
class NotchLayout {
public:
    using CollapsedMode = NotchState::CollapsedMode;
    using CutoutKind = NotchState::CutoutKind;
    using Geometry = NotchState::Geometry;
    using Tab = NotchTab::Tab;

    // What a closed notch can show.
    struct CollapsedInputs {
        // The live activity, else the running focus timer's.
        std::optional<Activity> activity;
        bool translationVisible = false;
        double translationCardHeight = 0;
        // Rows of running send jobs and downloads together.
        qsizetype transferRows = 0;
        bool reminder = false;
        bool radioActive = false;
        bool musicPlaying = false;
        bool privacyIndicator = false;
        bool holiday = false;
        // The idle ticker has a text: the date, or a custom text that is set.
        bool idleTickerText = false;
        bool petInNotch = false;
    };

    // What the open notch holds.
    struct OpenInputs {
        Tab tab = Tab::Nook;
        bool editorsMini = false;
        bool fileDrag = false;
        // The selected tab's content.
        QSizeF tabContent;
        // Each side part of the selected companion tab's mini bar.
        double earWidth = 0;
        bool radioCard = false;
        double dropChooserWidth = 0;
        double tabStripWidth = 0;
    };

    // The cut-out geometry of a screen for a "cutoutStyle" text ("auto",
    // "notch", "island", "system"; anything else counts as "auto").
    static Geometry geometryFor(const ScreenInfo& screen, const QString& cutoutStyle);

    // The first of: activity, translation, transfer, reminder, radio, music,
    // privacy, holiday; else idle.
    static CollapsedMode collapsedMode(const CollapsedInputs& in);
    static CutoutKind cutoutKind(const Geometry& g);
    static bool idleTickerVisible(const Geometry& g, bool idleTickerText);
    static QSizeF collapsedSize(const Geometry& g, CollapsedMode mode, const CollapsedInputs& in);

    // The band at the top of the open panel that holds the cut-out.
    static double topBand(const Geometry& g);
    static bool isMiniMode(const Geometry& g, const OpenInputs& in);
    // The content below the top band.
    static QSizeF contentSize(const Geometry& g, const OpenInputs& in);
    static QSizeF expandedSize(const Geometry& g, const OpenInputs& in);
    // The resting notch from which the opening effects start.
    static QSizeF effectSize(const Geometry& g);
    // 1284 points wide and deep enough for the settings panel plus an
    // 80-point margin below, grown where the open notch needs more.
    static QSizeF panelSize(const Geometry& g, const QSizeF& expanded);

    // The drop chooser for `destinations` send destinations.
    static double dropChooserWidth(qsizetype destinations);
    static double tabStripWidth(qsizetype visibleTabs);
    // What the content of a tab depends on.
    struct TabContentInputs {
        qsizetype driveCount = 0;
        QSizeF mirrorArea;
        bool mirrorCircle = false;
        // The widget board of a widget tab, with its add column if shown.
        double boardWidth = 0;
    };
    static QSizeF tabContentSize(Tab tab, const TabContentInputs& in);
};
