/*
 * Turns an animal and a mood into nested animated layers and, for a given time, into a flat list
 * of drawables. rebuild() resets layers and pictures and lets applyMood() add the looping
 * animations; look() and performTrick() add short ones, and frame() changes nothing. The tracker
 * carries the body, the body carries face and eyes, and the effects stand apart. Layers name
 * pictures by index into m_pictures, which grows until the next rebuild(), so indices inside
 * running animations stay valid. Layer coordinates have y up, and the `now` of all calls must come
 * from one clock.
 */
#include "pet/PetScene.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

using Property = MotionAnimation::Property;
using Timing = MotionAnimation::Timing;

// At this distance or beyond, the look is at full strength.
constexpr double kLookReach = 260;
constexpr double kLookStep = 0.01;
constexpr double kLookDuration = 0.14;

QColor white(double alpha) {
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

// A group whose children span its whole period.
MotionAnimation group(QList<MotionAnimation> children, double duration) {
    // Overwrites each child's duration, which is why the callers below pass 0.
    for (MotionAnimation& child : children) child.duration = duration;
    return MotionAnimation::group(std::move(children), duration).repeatingForever();
}

}  // namespace

QSizeF PetScene::paintedSize() const {
    const double reach = 2 * kReach * side();
    return {m_bounds.width() + reach, m_bounds.height() + reach};
}

double PetScene::bodyY() const {
    // The bottom edge of a square centred in the bounds: with height 40 and side 30 it is 5.
    return m_bounds.height() / 2 - 0.5 * side();
}

bool PetScene::followsMouse() const {
    using M = NotchPet::Mood;
    return m_mood == M::Awake || m_mood == M::Hot || m_mood == M::Hiding || m_mood == M::Coffee;
}

bool PetScene::playsTricks() const {
    return m_mood == NotchPet::Mood::Awake || m_mood == NotchPet::Mood::Coffee;
}

int PetScene::addPicture(double yaw, PetArt::Eyes eyes, PetArt::Part part) {
    const QString key = PetArt::cacheKey(m_kind, side(), m_scale, eyes, part, yaw);
    // The same view is drawn once and shared, and a failed one is remembered too, so it is not
    // tried again before the next rebuild().
    if (const auto it = m_pictureIndex.constFind(key); it != m_pictureIndex.constEnd()) return *it;
    // A picture that cannot be drawn leaves its layer empty.
    m_pictures << PetArt::cgImage(m_kind, side(), m_scale, yaw, eyes, part).value_or(QImage());
    m_pictureIndex.insert(key, int(m_pictures.size() - 1));
    return int(m_pictures.size() - 1);
}

void PetScene::makeHeadPictures() {
    // Eyes and face are separate pictures so that the eyes can slide on their own. The closed and
    // happy pictures hold the whole animal, eyes included.
    m_eyesIndex = addPicture(m_yaw, PetArt::Eyes::Open, PetArt::Part::Eyes);
    m_faceIndex = addPicture(m_yaw, PetArt::Eyes::Open, PetArt::Part::Face);
    m_closedIndex = addPicture(m_yaw, PetArt::Eyes::Closed, PetArt::Part::All);
    m_happyIndex = addPicture(m_yaw, PetArt::Eyes::Happy, PetArt::Part::All);
}

void PetScene::rebuild(QSizeF bounds, NotchPet::Kind kind, NotchPet::Mood mood, double scale,
                       double now) {
    m_kind = kind;
    m_mood = mood;
    // Kind and mood are kept even so, but layers and pictures stay as they were until usable
    // bounds arrive.
    if (bounds.width() <= 1) return;
    m_built = true;
    m_bounds = bounds;
    m_scale = scale;
    const double s = side();
    m_pictures.clear();
    m_pictureIndex.clear();
    m_effects.clear();
    m_trickEnds = m_lookEnds = 0;

    m_tracker = MotionLayer();
    // The tracker is anchored at its bottom middle, so at rest this position moves nothing.
    m_tracker.position = {bounds.width() / 2, 0};
    m_lastLook = {};
    m_body = MotionLayer();
    m_body.position = {bounds.width() / 2, bodyY()};
    m_face = MotionLayer();
    m_face.position = {s / 2, s / 2};
    m_eyes = m_face;

    // m_yaw is not reset, so the head keeps its direction through a rebuild.
    makeHeadPictures();
    m_eyes.contents = m_eyesIndex;
    using M = NotchPet::Mood;
    // These moods show a closed or happy picture all the time, and the open eyes would lie on top
    // of it.
    m_eyesHidden = mood == M::Sleeping || mood == M::Dancing || mood == M::Typing;
    applyMood(now);
}

// Stepping holds each picture until the next key: the closed one shows from 0.94 to 0.97 of 4.2 s,
// about 0.13 s.
MotionAnimation PetScene::blink() const {
    return MotionAnimation::keyframes(
               Property::Contents,
               {double(m_faceIndex), double(m_closedIndex), double(m_faceIndex)}, {0, 0.94, 0.97},
               4.2)
        .stepping()
        .repeatingForever();
}

void PetScene::applyMood(double now) {
    const double s = side();
    const double y = bodyY();
    using M = NotchPet::Mood;
    auto looping = [](MotionAnimation a) { return a.repeatingForever(); };
    m_face.contents = m_faceIndex;
    switch (m_mood) {
        case M::Awake:
            // The body is anchored at its bottom edge, so breathing stretches it upwards and the
            // feet stay put.
            m_body.add("transform.scale.y",
                       looping(MotionAnimation::basic(Property::ScaleY, 1, 1.05, 1.6)
                                   .reversing()
                                   .easedInOut()),
                       now);
            m_face.add("blink", blink(), now);
            // Hides the open eyes for just the time the closed picture shows, so key times and
            // duration must match blink().
            m_eyes.add("blink",
                       looping(MotionAnimation::keyframes(Property::Opacity, {1, 0, 1},
                                                          {0, 0.94, 0.97}, 4.2)
                                   .stepping()),
                       now);
            break;
        case M::Sleeping:
            m_face.contents = m_closedIndex;
            m_body.add("transform.scale.y",
                       looping(MotionAnimation::basic(Property::ScaleY, 0.94, 1, 2.4)
                                   .reversing()
                                   .easedInOut()),
                       now);
            addSleepZ(0, now);
            // The second letter is half of the 3 s cycle away from the first.
            addSleepZ(1.5, now);
            break;
        case M::Hot:
            m_body.add("shiver",
                       looping(MotionAnimation::keyframes(Property::Rotation,
                                                          {0, 0.06, -0.06, 0.04, 0}, {}, 0.35)),
                       now);
            m_body.add("transform.scale.y",
                       looping(MotionAnimation::basic(Property::ScaleY, 0.97, 1.03, 0.3)
                                   .reversing()
                                   .easedInOut()),
                       now);
            addSweatDrop(now);
            break;
        case M::Dancing:
            m_face.contents = m_happyIndex;
            m_body.add("position.y",
                       looping(MotionAnimation::basic(Property::PositionY, y, y + 0.12 * s, 0.24)
                                   .reversing()
                                   .timed(Timing::EaseOut)),
                       now);
            // Twice the duration of the bounce, so two bounces go with one sway.
            m_body.add("sway",
                       looping(MotionAnimation::basic(Property::Rotation, -0.22, 0.22, 0.48)
                                   .reversing()
                                   .easedInOut()),
                       now);
            break;
        case M::Hiding: {
            // y points up, so smaller means deeper. The pet sits 62 % of its side down, starts to
            // rise after 2.2 s of each 4, looks out from 2.6 to 3.4 s and is back down at 3.8 s.
            // frame() asks for clipping in this mood.
            const double down = y - 0.62 * s, up = y - 0.25 * s;
            m_body.position.setY(down);
            m_body.add(
                "peek",
                looping(MotionAnimation::keyframes(Property::PositionY, {down, down, up, up, down},
                                                   {0, 0.55, 0.65, 0.85, 0.95}, 4)),
                now);
            break;
        }
        case M::Watching:
            m_body.add("chew",
                       looping(MotionAnimation::keyframes(Property::ScaleY,
                                                          {1, 0.96, 1, 0.96, 1, 1, 1, 1}, {}, 2.2)),
                       now);
            m_face.add("laugh",
                       looping(MotionAnimation::keyframes(
                                   Property::Contents,
                                   {double(m_faceIndex), double(m_happyIndex), double(m_faceIndex)},
                                   {0, 0.86, 0.96}, 9)
                                   .stepping()),
                       now);
            // Shares the 9 s period and the key times 0.86 and 0.96 with the laugh, so both hops
            // fall within its 7.74 to 8.64 s.
            m_body.add("hop",
                       looping(MotionAnimation::keyframes(Property::PositionY,
                                                          {y, y, y + 0.1 * s, y, y + 0.06 * s, y},
                                                          {0, 0.86, 0.89, 0.92, 0.94, 0.96}, 9)),
                       now);
            addPopcorn(now);
            break;
        case M::Typing:
            m_face.contents = m_happyIndex;
            m_body.add("position.y",
                       looping(MotionAnimation::basic(Property::PositionY, y, y + 0.05 * s, 0.11)
                                   .reversing()
                                   .timed(Timing::EaseOut)),
                       now);
            m_body.add(
                "tilt",
                looping(MotionAnimation::basic(Property::Rotation, -0.05, 0.05, 0.22).reversing()),
                now);
            break;
        case M::Coffee:
            // Tilts from 3 s on, holds from 3.5 to 4.25 s and is upright again at 4.75 s of each
            // 5.
            m_body.add("sip",
                       looping(MotionAnimation::keyframes(Property::Rotation, {0, 0, 0.18, 0.18, 0},
                                                          {0, 0.6, 0.7, 0.85, 0.95}, 5)),
                       now);
            addSteam(0, now);
            addSteam(1.2, now);
            break;
    }
}

void PetScene::addSleepZ(double delay, double now) {
    const double s = side();
    Effect z{"z", "z", 0.32 * s, true, white(0.8), {}, {0.3 * s, 0.36 * s}, {}};
    // Invisible at rest; the opacity comes from the animation, which fades in to 0.9 at 0.9 s and
    // out by 3 s.
    z.layer.opacity = 0;
    const QPointF p(m_bounds.width() / 2 + 0.32 * s, m_bounds.height() / 2 + 0.2 * s);
    z.layer.position = p;
    z.layer.add("z",
                group({MotionAnimation::basic(Property::PositionX, p.x(), p.x() + 0.18 * s, 0),
                       MotionAnimation::basic(Property::PositionY, p.y(), p.y() + 0.42 * s, 0),
                       MotionAnimation::keyframes(Property::Opacity, {0, 0.9, 0}, {0, 0.3, 1}, 0)},
                      3)
                    .offsetBy(-delay),
                now);
    m_effects << z;
}

void PetScene::addSweatDrop(double now) {
    const double s = side();
    const double w = 0.14 * s;
    // The tip is at the top, at 1.5 w. The control points lie outside the box, but a quadratic
    // curve goes just halfway to them, so the sides stay at 0.05 w and 0.95 w.
    QPainterPath drop({0.5 * w, 1.5 * w});
    drop.quadTo({-0.4 * w, 0.2 * w}, {0.5 * w, 0});
    drop.quadTo({1.4 * w, 0.2 * w}, {0.5 * w, 1.5 * w});
    Effect sweat{"sweat", {},           0, false, QColor::fromRgbF(0.45f, 0.78f, 1.0f, 0.95f),
                 drop,    {w, 1.5 * w}, {}};
    const QPointF p(m_bounds.width() / 2 + 0.4 * s, m_bounds.height() / 2 + 0.2 * s);
    sweat.layer.position = p;
    sweat.layer.add(
        "sweat",
        group({MotionAnimation::basic(Property::PositionY, p.y(), p.y() - 0.45 * s, 0),
               MotionAnimation::keyframes(Property::Opacity, {0, 1, 1, 0}, {0, 0.15, 0.7, 1}, 0)},
              1.1),
        now);
    m_effects << sweat;
}

void PetScene::addPopcorn(double now) {
    const double s = side();
    Effect popcorn{"popcorn", QStringLiteral("🍿"), 0.42 * s, false, Qt::white,
                   {},        {0.5 * s, 0.5 * s},     {}};
    const QPointF p(m_bounds.width() / 2 - 0.42 * s, m_bounds.height() / 2 - 0.22 * s);
    popcorn.layer.position = p;
    // Rests until 1.26 s, is highest at 1.44 s and lands at 1.62 s of each 1.8.
    popcorn.layer.add(
        "pop",
        MotionAnimation::keyframes(Property::PositionY, {p.y(), p.y(), p.y() + 0.06 * s, p.y()},
                                   {0, 0.7, 0.8, 0.9}, 1.8)
            .repeatingForever(),
        now);
    m_effects << popcorn;
}

void PetScene::addSteam(double delay, double now) {
    const double s = side();
    Effect steam{"steam", "~", 0.3 * s, false, white(0.7), {}, {0.3 * s, 0.34 * s}, {}};
    steam.layer.opacity = 0;
    const QPointF p(m_bounds.width() / 2 - 0.38 * s, m_bounds.height() / 2 + 0.05 * s);
    steam.layer.position = p;
    steam.layer.add(
        "steam",
        group({MotionAnimation::basic(Property::PositionY, p.y(), p.y() + 0.35 * s, 0),
               MotionAnimation::keyframes(Property::Opacity, {0, 0.8, 0}, {0, 0.3, 1}, 0)},
              2.4)
            .offsetBy(-delay),
        now);
    m_effects << steam;
}

QPointF PetScene::lookVector(QPointF offset) {
    // The lower limit avoids a division by zero, and an offset of (0, 0) gives (0, 0). An offset
    // of (130, 0) gives (0.5, 0); (300, 400) lies beyond the reach and gives the unit vector (0.6,
    // 0.8).
    const double dist = std::max(std::hypot(offset.x(), offset.y()), 0.001);
    return offset / dist * std::min(dist / kLookReach, 1.0);
}

bool PetScene::look(QPointF vector, double now) {
    if (!m_built || !followsMouse()) return false;
    // Compares with the last look that was taken, not the last one asked for, so slow movement
    // adds up until it passes the step.
    if (QLineF(vector, m_lastLook).length() <= kLookStep) return false;
    const double s = side();
    m_lastLook = vector;
    auto ease = [&](MotionLayer& layer, const char* key, Property property, double from,
                    double to) {
        layer.add(key,
                  MotionAnimation::basic(property, from, to, kLookDuration).timed(Timing::EaseOut),
                  now);
    };
    // Starting from where the eyes are seen now lets a new look interrupt the last one without a
    // jump.
    const MotionValues eyesNow = m_eyes.presentation(now);
    const QPointF eyesTo(s / 2 + s * vector.x() * 0.07, s / 2 + s * vector.y() * 0.06);
    ease(m_eyes, "position.x", Property::PositionX, eyesNow.position.x(), eyesTo.x());
    ease(m_eyes, "position.y", Property::PositionY, eyesNow.position.y(), eyesTo.y());
    // The resting value takes the target too, so the eyes stay there when the animation ends.
    m_eyes.position = eyesTo;
    m_lookEnds = now + kLookDuration;
    using M = NotchPet::Mood;
    // In the other two moods that follow the mouse, just the eyes move.
    if (m_mood != M::Awake && m_mood != M::Hot) return true;
    const MotionValues trackerNow = m_tracker.presentation(now);
    const QPointF shift(s * vector.x() * 0.03, s * vector.y() * 0.02);
    ease(m_tracker, "translation.x", Property::TranslationX, trackerNow.translationX, shift.x());
    ease(m_tracker, "translation.y", Property::TranslationY, trackerNow.translationY, shift.y());
    m_tracker.translation = shift;
    setYaw(PetArt::snapYaw(0.62 * vector.x()));
    return true;
}

void PetScene::setYaw(double snappedYaw) {
    if (!m_built || snappedYaw == m_yaw) return;
    m_yaw = snappedYaw;
    const int happy = m_happyIndex;
    makeHeadPictures();
    m_happyIndex = happy;  // the happy picture keeps facing where it was built
    m_face.contents = m_faceIndex;
    m_eyes.contents = m_eyesIndex;
    // The blink's keyframes hold picture indices and would go on showing the head in its former
    // direction.
    if (m_mood == NotchPet::Mood::Awake && m_face.has("blink")) {
        // Same key, same start: the blink keeps its rhythm with the new pictures.
        MotionLayer::Running& running = m_face.animations["blink"];
        running.animation = blink();
    }
}

void PetScene::performTrick(Trick trick, double now) {
    if (!m_built || !playsTricks()) return;
    const double s = side();
    const double y = m_body.position.y();
    MotionAnimation animation;
    switch (trick) {
        case Trick::DoubleHop:
            animation = MotionAnimation::keyframes(Property::PositionY,
                                                   {y, y + 0.28 * s, y, y + 0.08 * s, y},
                                                   {0, 0.35, 0.65, 0.82, 1}, 0.7);
            break;
        case Trick::HeadTurn: {
            QList<double> faces, eyes;
            // Turns to one side, back, and to the other. The doubled 0.75 holds the far ends
            // longer, and addPicture() reuses views that come up again, so these 15 steps need at
            // most 7 angles.
            for (double offset : {0.0, 0.25, 0.5, 0.75, 0.75, 0.5, 0.25, 0.0, -0.25, -0.5, -0.75,
                                  -0.75, -0.5, -0.25, 0.0}) {
                const double turned = PetArt::snapYaw(m_yaw + offset);
                faces << addPicture(turned, PetArt::Eyes::Open, PetArt::Part::Face);
                eyes << addPicture(turned, PetArt::Eyes::Open, PetArt::Part::Eyes);
            }
            // Face and eyes step through the same angles with the same duration, so they stay
            // aligned.
            m_face.add("turn",
                       MotionAnimation::keyframes(Property::Contents, faces, {}, 1.8).stepping(),
                       now);
            m_eyes.add("turn",
                       MotionAnimation::keyframes(Property::Contents, eyes, {}, 1.8).stepping(),
                       now);
            m_trickEnds = now + 1.8;
            return;
        }
        case Trick::HeadTilt:
            animation = MotionAnimation::keyframes(Property::Rotation, {0, 0.3, 0.3, -0.3, -0.3, 0},
                                                   {0, 0.15, 0.4, 0.55, 0.8, 1}, 1.6);
            break;
        case Trick::Wiggle:
            animation = MotionAnimation::keyframes(Property::Rotation, {0, 0.2, -0.2, 0.2, -0.2, 0},
                                                   {}, 0.6);
            break;
        case Trick::Squash:
            animation = MotionAnimation::keyframes(Property::ScaleY, {1, 1.18, 0.9, 1.04, 1},
                                                   {0, 0.4, 0.65, 0.85, 1}, 1.0);
            break;
    }
    // The tracker takes the trick, so the body's own mood animation goes on beneath it.
    m_tracker.add("trick", animation.easedInOut(), now);
    m_trickEnds = now + animation.duration;
}

bool PetScene::movesFast(double now) const {
    using M = NotchPet::Mood;
    return m_mood == M::Hot || m_mood == M::Dancing || m_mood == M::Typing || now < m_trickEnds ||
           now < m_lookEnds;
}

QTransform PetScene::layerTransform(const MotionValues& v, QSizeF size, QPointF anchor) const {
    // Qt applies the last call first: the anchor moves to the origin, then come scale, rotation
    // and position. A body with side 30, anchored at (0.5, 0) and stretched by 1.05, keeps its
    // feet at 0 and gets its top at 31.5.
    QTransform t;
    t.translate(v.position.x() + v.translationX, v.position.y() + v.translationY);
    t.rotateRadians(v.rotation);
    t.scale(1, v.scaleY);
    t.translate(-anchor.x() * size.width(), -anchor.y() * size.height());
    return t;
}

PetScene::Frame PetScene::frame(double now) const {
    Frame frame;
    if (!m_built) return frame;
    const double s = side();
    frame.clip = m_mood == NotchPet::Mood::Hiding;
    // y up in the pet's square -> y down in the painted area.
    const QPointF o = origin();
    // With height 40 and an origin y of 10, layer y 0 becomes 50 and y 40 becomes 10.
    const QTransform toPainted(1, 0, 0, -1, o.x(), o.y() + m_bounds.height());
    const QTransform flipPicture(1, 0, 0, -1, 0, s);  // pictures are drawn y down

    // In a product of QTransforms the left one applies first, so a point goes through its own
    // layer, then the parent, then to the painted area.
    const QTransform tracker =
        layerTransform(m_tracker.presentation(now), m_bounds, {0.5, 0}) * toPainted;
    const QTransform body = layerTransform(m_body.presentation(now), {s, s}, {0.5, 0}) * tracker;
    auto head = [&](const MotionLayer& layer) {
        const MotionValues v = layer.presentation(now);
        Drawable d;
        d.transform = flipPicture * layerTransform(v, {s, s}, {0.5, 0.5}) * body;
        d.opacity = v.opacity;
        // value() gives a null image for an index outside the list instead of failing.
        d.image = m_pictures.value(v.contents);
        d.size = {s, s};
        return d;
    };
    frame.items << head(m_face);
    if (!m_eyesHidden) frame.items << head(m_eyes);

    for (const Effect& effect : m_effects) {
        const MotionValues v = effect.layer.presentation(now);
        Drawable d;
        // Effects skip the tracker and body, so steam or a falling drop keeps its own course while
        // the pet leans or shivers.
        const QTransform place = layerTransform(v, effect.size, {0.5, 0.5}) * toPainted;
        d.opacity = v.opacity;
        d.size = effect.size;
        d.color = effect.color;
        if (effect.path.isEmpty()) {
            // Text is drawn y down like the pictures and needs the same flip.
            d.transform = QTransform(1, 0, 0, -1, 0, effect.size.height()) * place;
            d.text = effect.text;
            d.fontSize = effect.fontSize;
            d.heavy = effect.heavy;
        } else {
            d.transform = place;  // the drop's path is y up already
            d.path = effect.path;
        }
        frame.items << d;
    }
    return frame;
}
