#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>

#include "core/PaintedItem.h"
#include "pet/PetScene.h"

class PlatformTimer;

// One animated pet: a kind in a mood. The item is the pet's square with a
// margin of half its size on every side for the mood's motion and effects.
// While shown in a window its eyes follow the mouse (the pointer's moves wake
// it, nothing polls) and, awake or at coffee, it plays a trick every 8 to
// 18 s. It is drawn at the rate its motion needs (24 or 12 times a second)
// and painted again only when the picture changed. It never takes the mouse.
class PetView : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY kindChanged)
    Q_PROPERTY(QString mood READ moodName WRITE setMoodName NOTIFY moodChanged)
    Q_PROPERTY(double reach READ reach CONSTANT)
public:
    explicit PetView(QQuickItem* parent = nullptr);
    ~PetView() override;

    QString kindName() const { return NotchPet::rawValue(m_kind); }
    void setKindName(const QString& name);
    QString moodName() const { return NotchPet::rawValue(m_mood); }
    void setMoodName(const QString& name);
    // The margin around the pet's square, in pet sizes.
    double reach() const { return PetScene::kReach; }

    const PetScene& scene() const { return m_scene; }
    bool isActive() const { return m_active; }
    // The pet's square, in the item's coordinates.
    QRectF petRect() const;

    void paint(QPainter* painter) override;
    // Follows the mouse once, as a pointer move would (tests).
    void trackMouse();
    void performTrick(PetScene::Trick trick);

signals:
    void kindChanged();
    void moodChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void rebuild();
    void updateActive();
    void scheduleFrame();
    void frame();
    void scheduleTrick();
    void watchMouse(bool on);
    double scale() const;

    NotchPet::Kind m_kind = NotchPet::Kind::Fox;
    NotchPet::Mood m_mood = NotchPet::Mood::Awake;
    PetScene m_scene;
    bool m_active = false;
    bool m_watchingMouse = false;
    bool m_trackPending = false;
    PlatformTimer* m_frameTimer = nullptr;
    double m_frameInterval = 0;
    QPointer<PlatformTimer> m_trickTimer;
    QList<qint64> m_painted;  // what the last painted picture showed
};
