/*
 * Runs one pet as a Quick item: a scene works out what the pet looks like at a given moment, and
 * this code decides when to ask it and paints the answer. Changes of kind, mood, size or window
 * rebuild the scene, which then settles whether timers and mouse watching run. A repeating frame
 * timer compares a rounded signature of the current frame with the last painted one and requests a
 * repaint only on a difference. Mouse moves and tricks feed the scene and then reconsider the
 * timer's rate.
 */
#include "pet/PetView.h"

#include <QPainter>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <cmath>

#include "platform/Clock.h"
#include "platform/GlobalMouseMonitor.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"

namespace {

constexpr double kFastFrame = 1.0 / 24;
constexpr double kSlowFrame = 1.0 / 12;
constexpr double kTrackInterval = 1.0 / 30;

double now() {
    return Platform::get<Clock>().uptime();
}

// What a frame shows, rounded to what can be seen, to skip equal repaints.
QList<qint64> signature(const PetScene::Frame& frame) {
    // Steps are 1/256 for the matrix, 1/8 for the position and 1/64 for the opacity: a dx of 10.05
    // gives 80, the same as 10.0, while 10.1 gives 81 and counts as a change.
    QList<qint64> values{frame.clip};
    for (const PetScene::Drawable& d : frame.items) {
        const QTransform& t = d.transform;
        for (double v : {t.m11(), t.m12(), t.m21(), t.m22()}) values << std::llround(v * 256);
        values << std::llround(t.dx() * 8) << std::llround(t.dy() * 8)
               << std::llround(d.opacity * 64) << d.image.cacheKey();
    }
    return values;
}

}  // namespace

PetView::PetView(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
}

PetView::~PetView() {
    // Gives back the monitor's retained motion, which the automatic disconnect of a destroyed
    // QObject would not do.
    watchMouse(false);
}

void PetView::setKindName(const QString& name) {
    // An unknown name counts as Fox, so it changes nothing on a pet that is a fox already.
    const NotchPet::Kind kind = NotchPet::kindFromRawValue(name).value_or(NotchPet::Kind::Fox);
    if (kind == m_kind) return;
    m_kind = kind;
    emit kindChanged();
    rebuild();
}

void PetView::setMoodName(const QString& name) {
    const NotchPet::Mood mood = NotchPet::moodFromRawValue(name).value_or(NotchPet::Mood::Awake);
    if (mood == m_mood) return;
    m_mood = mood;
    emit moodChanged();
    rebuild();
}

QRectF PetView::petRect() const {
    // With kReach at 0.5 the item is two pets wide: 200 by 200 gives a side of 100 and a square at
    // (50, 50).
    const double side = std::min(width(), height()) / (1 + 2 * PetScene::kReach);
    const double margin = PetScene::kReach * side;
    return {margin, margin, width() - 2 * margin, height() - 2 * margin};
}

double PetView::scale() const {
    return window() ? window()->effectiveDevicePixelRatio() : 2.0;
}

void PetView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    if (petRect().size() != m_scene.builtSize()) rebuild();
}

void PetView::itemChange(ItemChange change, const ItemChangeData& data) {
    PaintedItem::itemChange(change, data);
    if (change == ItemSceneChange) rebuild();
    if (change == ItemSceneChange || change == ItemVisibleHasChanged) updateActive();
}

void PetView::rebuild() {
    m_scene.rebuild(petRect().size(), m_kind, m_mood, scale(), now());
    // A signature holds at least the clip flag, so an empty list matches no frame.
    m_painted.clear();
    update();
    updateActive();
    scheduleTrick();
}

void PetView::updateActive() {
    const bool active = window() && isVisible() && m_scene.isBuilt();
    if (active != m_active) {
        m_active = active;
        if (!active) {
            delete m_frameTimer;
            m_frameTimer = nullptr;
            m_frameInterval = 0;
        }
    }
    // Called even when activity stayed the same, since a new mood may start or stop the following.
    watchMouse(m_active && m_scene.followsMouse());
    if (m_active) {
        scheduleFrame();
        if (m_scene.followsMouse()) trackMouse();
    } else {
        delete m_trickTimer.data();
    }
}

void PetView::scheduleFrame() {
    const double interval = m_scene.movesFast(now()) ? kFastFrame : kSlowFrame;
    // A timer already at the right rate is left alone; restarting it on each mouse move would keep
    // putting off its next tick.
    if (m_frameTimer && interval == m_frameInterval) return;
    if (!m_frameTimer) {
        m_frameTimer = Platform::get<Clock>().makeTimer(this);
        connect(m_frameTimer, &PlatformTimer::fired, this, &PetView::frame);
    }
    m_frameInterval = interval;
    m_frameTimer->start(interval, true);
}

void PetView::frame() {
    const QList<qint64> shown = signature(m_scene.frame(now()));
    if (shown != m_painted) update();
    scheduleFrame();
}

void PetView::paint(QPainter* painter) {
    const PetScene::Frame frame = m_scene.frame(now());
    // Recorded here rather than in frame(), because repaints are also requested from elsewhere.
    m_painted = signature(frame);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (frame.clip) painter->setClipRect(petRect());
    for (const PetScene::Drawable& d : frame.items) {
        if (d.opacity <= 0) continue;
        painter->save();
        // Combined with the painter's own transform, not replacing it.
        painter->setTransform(d.transform, true);
        painter->setOpacity(d.opacity);
        const QRectF rect(QPointF(0, 0), d.size);
        if (!d.image.isNull()) {
            painter->drawImage(rect, d.image);
        } else if (!d.text.isEmpty()) {
            QFont font;
            font.setPixelSize(std::max(1, int(std::lround(d.fontSize))));
            font.setWeight(d.heavy ? QFont::ExtraBold : QFont::Normal);
            painter->setFont(font);
            painter->setPen(d.color);
            painter->drawText(rect, Qt::AlignCenter, d.text);
        } else if (!d.path.isEmpty()) {
            painter->fillPath(d.path, d.color);
        }
        painter->restore();
    }
}

void PetView::watchMouse(bool on) {
    // Keeps retainMotion and releaseMotion paired however often this is called.
    if (on == m_watchingMouse) return;
    m_watchingMouse = on;
    GlobalMouseMonitor& monitor = Platform::get<GlobalMouseMonitor>();
    if (on) {
        monitor.retainMotion();
        connect(&monitor, &GlobalMouseMonitor::mouseMoved, this, [this] {
            // Moves during the wait are dropped, yet none is lost: trackMouse reads the location
            // when the wait ends. Moves at 0, 10 and 20 ms give one look at about 33 ms.
            if (m_trackPending) return;
            m_trackPending = true;
            Platform::get<Clock>().after(kTrackInterval, this, [this] {
                m_trackPending = false;
                trackMouse();
            });
        });
    } else {
        monitor.disconnect(this);
        monitor.releaseMotion();
    }
}

void PetView::trackMouse() {
    // A delayed call can arrive after the pet was hidden or changed mood.
    if (!m_active || !m_scene.followsMouse()) return;
    const QRectF pet = petRect();
    const QPointF centre = mapToGlobal(pet.center());
    const QPointF mouse = Platform::get<Mouse>().location();
    // The scene is y up.
    const QPointF offset(mouse.x() - centre.x(), centre.y() - mouse.y());
    if (m_scene.look(PetScene::lookVector(offset), now())) scheduleFrame();
}

void PetView::scheduleTrick() {
    // Leaves at most one trick pending.
    delete m_trickTimer.data();
    if (!m_active || !m_scene.playsTricks()) return;
    const double wait = 8 + 10 * QRandomGenerator::global()->generateDouble();
    m_trickTimer = Platform::get<Clock>().after(wait, this, [this] {
        // The bound must match the number of Trick values, here 0 to 4.
        performTrick(PetScene::Trick(QRandomGenerator::global()->bounded(5)));
        scheduleTrick();
    });
}

void PetView::performTrick(PetScene::Trick trick) {
    m_scene.performTrick(trick, now());
    // Picks up the fast rate at once instead of at the next slow tick.
    scheduleFrame();
}
