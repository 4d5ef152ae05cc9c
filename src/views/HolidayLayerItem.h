#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSharedPointer>
#include <QSizeF>
#include <array>
#include <memory>

#include "core/MotionClock.h"
#include "notch/Holiday.h"
#include "notch/NotchShapedItem.h"
#include "views/HolidayParticles.h"
#include "views/HolidayWindowDrift.h"

class HolidayLayerDrift;
class PlatformTimer;
class QQuickItemGrabResult;

// The holiday layer laid behind content: a soft vertical gradient in the
// holiday's colours, and 16 of its emoji drifting down through it, each in
// its own column and swaying a little, redrawn up to 24 times a second while
// it shows. With reduced motion only the gradient is drawn and nothing ticks.
// Both stay inside the notch outline.
//
// The gradient and the emoji are drawn into textures once per size and
// holiday; a frame only moves the 16 emoji, on the frames of the shared
// motion clock, so the layer never adds frames of its own to those of the
// other slow decorations. The emoji stand on whole pixels: a frame where
// none of them reaches the next pixel is not drawn, and one that is redraws
// only the emoji that moved. The layer's node moves them itself as the frame
// is drawn, so a frame changes no item: the items under the pointer are sent
// no hover moves for it and nothing else of the window is synchronised.
//
// Yet a frame of the window still draws and sends all of it. So every two
// seconds (up to eight while something else keeps moving) the emoji hold
// still for a few frames; when the window draws nothing meanwhile, nothing
// else in it moves, and the emoji are drawn straight into the window
// (HolidayWindowDrift) until it draws frames of its own again, three within
// a second.
class HolidayLayerItem : public NotchShapedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Holiday holiday READ holiday WRITE setHoliday NOTIFY holidayChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // The content laid over the layer, which covers the emoji drifting
    // behind it: drawn into the window, they are drawn under a picture of it.
    Q_PROPERTY(QQuickItem* coveredBy READ coveredBy WRITE setCoveredBy NOTIFY coveredByChanged)
    // The tab the content shows: a new one is soon looked at for whether
    // anything in it moves.
    Q_PROPERTY(int shownTab READ shownTab WRITE setShownTab NOTIFY shownTabChanged)

public:
    explicit HolidayLayerItem(QQuickItem* parent = nullptr);
    ~HolidayLayerItem() override;

    Holiday holiday() const { return m_holiday; }
    void setHoliday(const Holiday& holiday);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    QQuickItem* coveredBy() const { return m_coveredBy; }
    void setCoveredBy(QQuickItem* content);
    int shownTab() const { return m_shownTab; }
    void setShownTab(int tab);
    // Whether the emoji drift: the layer takes frames from the motion clock.
    bool moving() const { return m_frames.held(); }
    // Whether the emoji are drawn straight into the window now.
    bool drawsIntoWindow() const { return m_windowDrift != nullptr; }

    static constexpr int particleCount = HolidayWindowDrift::particleCount;
    using Centres = HolidayWindowDrift::Centres;
    // The centre of particle `i` at `t` seconds since the reference date.
    static QPointF particlePosition(int i, double t, QSizeF size);
    // Which of the holiday's particles particle `i` shows.
    static int particleIndex(int i, int particles) { return i % particles; }
    // `point` on the nearest pixel of a screen of `ratio` pixels a point.
    static QPointF onPixel(QPointF point, qreal ratio);

signals:
    void holidayChanged();
    void reduceMotionChanged();
    void coveredByChanged();
    void shownTabChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void updateMoving();
    bool drawable() const { return !m_holiday.colors.isEmpty(); }
    // Moves the particles' centres to now, on whole pixels; whether any of
    // them moved.
    bool placeParticles();
    std::shared_ptr<const HolidayParticles> particles();

    // Drawing straight into the window: whether it can, the frames the
    // emoji hold still to see whether anything else moves, going there once
    // a picture of the content is taken, and back to the window's frames.
    bool canDrawIntoWindow() const;
    bool holdsStill();
    void enterWindow();
    void grabContent();
    void contentGrabbed(const QImage& content);
    void drawIntoWindow();
    void leaveWindow();
    // The window drew a frame.
    void windowDrew();

    Holiday m_holiday;
    bool m_reduceMotion = false;
    QPointer<QQuickItem> m_coveredBy;
    int m_shownTab = 0;
    MotionClockHold m_frames;
    Centres m_centres{};
    // The centres handed to the node on the frames between syncs.
    std::shared_ptr<HolidayLayerDrift> m_drift;
    // Seconds since the reference date when the motion clock read 0.
    double m_startedAt = 0;
    std::shared_ptr<const HolidayParticles> m_particles;

    std::unique_ptr<HolidayWindowDrift> m_windowDrift;
    QSharedPointer<QQuickItemGrabResult> m_contentGrab;
    bool m_entering = false;
    int m_framesToProbe = 0;
    int m_probeEvery = 0;
    int m_probeLeft = 0;
    bool m_windowDrewInProbe = false;
    // Frames before this motion-clock time are the layer's own doing.
    double m_ownFramesUntil = 0;
    QList<double> m_contentFrames;
    QPointer<PlatformTimer> m_regrab;
    QPointer<QQuickWindow> m_watchedWindow;
    QMetaObject::Connection m_windowFrames;
    OutlineSpans m_spans;
    QPainterPath m_spansOutline;
};
