#pragma once

#include <QSizeF>
#include <optional>

#include "core/NotchState.h"

class OpenAnimation;

// The sizes of one screen's notch now: the layout rules over its cut-out
// geometry, its state and what the services show at this moment.
class NotchSizes {
public:
    explicit NotchSizes(const NotchState& state) : m_state(state) {}

    NotchState::CutoutKind cutoutKind() const;
    // The band at the top of the open panel that holds the cut-out.
    double topBand() const;
    QSizeF expandedSize() const;
    // The content below the top band.
    QSizeF contentSize() const;
    // The resting notch from which the opening effects start.
    QSizeF effectSize() const;
    // The notch panel, grown where the open notch needs more.
    QSizeF panelSize() const;
    // The size of the closed notch while it shows `mode`.
    QSizeF collapsedSize(NotchState::CollapsedMode mode) const;
    // The idle notch shows the ticker.
    bool idleTickerVisible() const;
    // The size the outline of `animation` starts from; none starts at the
    // expanded size.
    std::optional<QSizeF> startSize(const OpenAnimation& animation) const;

private:
    const NotchState& m_state;
};
