#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <algorithm>

#include "core/MotionAnimation.h"
#include "pet/NotchPet.h"
#include "pet/PetArt.h"

// The layers of one pet view and the animations of its mood, in y-up view
// coordinates (origin at the bottom left of the pet's square): the
// `tracker` that follows the mouse and plays the tricks, the `body` that
// carries the mood's motion, the `face` and the `eyes` on it, and the mood's
// effects (sleeping letters, a sweat drop, popcorn, steam).
class PetScene {
public:
    enum class Trick { DoubleHop, HeadTurn, HeadTilt, Wiggle, Squash };

    // One thing to paint, in the coordinates the painter gets (y down, the
    // pet's square at `origin`).
    struct Drawable {
        QTransform transform;
        double opacity = 1;
        QImage image;  // drawn into (0, 0, size)
        QString text;  // else a text centred in (0, 0, size)
        double fontSize = 0;
        bool heavy = false;
        QPainterPath path;  // else a filled shape
        QColor color;
        QSizeF size;
    };
    struct Frame {
        bool clip = false;  // to the pet's square
        QList<Drawable> items;
    };

    // Builds layers, pictures and animations for a square of `bounds`; nothing
    // while it is 1 point wide or narrower.
    void rebuild(QSizeF bounds, NotchPet::Kind kind, NotchPet::Mood mood, double scale, double now);
    bool isBuilt() const { return m_built; }
    QSizeF builtSize() const { return m_bounds; }
    NotchPet::Kind kind() const { return m_kind; }
    NotchPet::Mood mood() const { return m_mood; }
    double yaw() const { return m_yaw; }
    QPointF lastLook() const { return m_lastLook; }

    // The moods in which the eyes follow the mouse, and in which tricks come.
    bool followsMouse() const;
    bool playsTricks() const;

    // Points at the mouse, reaching full length 260 points away; `offset` is
    // the mouse minus the pet's centre, y up.
    static QPointF lookVector(QPointF offset);
    // Applies a look vector unless it moved by 0.01 or less; whether it did.
    bool look(QPointF vector, double now);
    void setYaw(double snappedYaw);
    void performTrick(Trick trick, double now);
    // Whether something moves fast enough right now to need the full frame rate.
    bool movesFast(double now) const;

    Frame frame(double now) const;
    // Where the pet's square sits in the painted area, y down.
    static constexpr double kReach = 0.5;  // the painted margin, in pet sizes
    QPointF origin() const { return {kReach * side(), kReach * side()}; }
    QSizeF paintedSize() const;

    // What the layers hold, for tests.
    const MotionLayer& tracker() const { return m_tracker; }
    const MotionLayer& body() const { return m_body; }
    const MotionLayer& face() const { return m_face; }
    const MotionLayer& eyes() const { return m_eyes; }
    bool eyesHidden() const { return m_eyesHidden; }
    QImage picture(int index) const { return m_pictures.value(index); }
    int faceIndex() const { return m_faceIndex; }
    int closedIndex() const { return m_closedIndex; }
    int happyIndex() const { return m_happyIndex; }
    int eyesIndex() const { return m_eyesIndex; }
    struct Effect {
        QString name;  // "z", "sweat", "popcorn", "steam"
        QString text;
        double fontSize = 0;
        bool heavy = false;
        QColor color;
        QPainterPath path;
        QSizeF size;
        MotionLayer layer;
    };
    const QList<Effect>& effects() const { return m_effects; }

private:
    double side() const { return std::min(m_bounds.width(), m_bounds.height()); }
    double bodyY() const;
    int addPicture(double yaw, PetArt::Eyes eyes, PetArt::Part part);
    void makeHeadPictures();
    void applyMood(double now);
    void addSleepZ(double delay, double now);
    void addSweatDrop(double now);
    void addPopcorn(double now);
    void addSteam(double delay, double now);
    MotionAnimation blink() const;
    QTransform layerTransform(const MotionValues& v, QSizeF size, QPointF anchor) const;

    bool m_built = false;
    QSizeF m_bounds;
    NotchPet::Kind m_kind = NotchPet::Kind::Fox;
    NotchPet::Mood m_mood = NotchPet::Mood::Awake;
    double m_scale = 2;
    double m_yaw = 0;
    QPointF m_lastLook;
    double m_trickEnds = 0;
    double m_lookEnds = 0;

    MotionLayer m_tracker;
    MotionLayer m_body;
    MotionLayer m_face;
    MotionLayer m_eyes;
    bool m_eyesHidden = false;
    QList<Effect> m_effects;

    QList<QImage> m_pictures;
    QHash<QString, int> m_pictureIndex;  // cache key -> index in m_pictures
    int m_eyesIndex = -1;
    int m_faceIndex = -1;
    int m_closedIndex = -1;
    int m_happyIndex = -1;
};
