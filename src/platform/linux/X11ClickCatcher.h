#pragma once

#include <QObject>
#include <QRect>
#include <QRegion>
#include <optional>

class QWindow;

// Without a compositing manager a panel is cut to the outline it draws, and
// the X server sends clicks on the rest of its mouse area (the hover margin
// around the notch) to the window below. An input-only window over exactly
// that rest takes those clicks instead; it draws nothing.
class X11ClickCatcher : public QObject {
    Q_OBJECT
public:
    explicit X11ClickCatcher(QWindow* panel);
    ~X11ClickCatcher() override;

    // In the panel's coordinates: its mouse area, and the part it draws
    // (none while it draws all of it).
    void setMouseArea(const QRect& area);
    QRect mouseArea() const { return m_area; }
    void setDrawn(const std::optional<QRegion>& drawn);

    // The part of the panel's mouse area the catcher covers.
    QRegion caught() const;

private:
    void update();

    QWindow* m_panel;
    unsigned long m_window = 0;
    bool m_mapped = false;
    QRect m_area;
    std::optional<QRegion> m_drawn;
};
