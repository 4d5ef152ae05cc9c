#pragma once

#include <QPointer>

#include "notch/MagnetMaskItem.h"
#include "notch/OutlineCompositeItem.h"

// The magnet cut where no shader runs: laid over the notch shell, it erases
// what lies outside its mask's outline, so the stepped-aside lobe is gone
// rather than covered.
class MagnetCutItem : public OutlineCompositeItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MagnetCut)
    Q_PROPERTY(MagnetMaskItem* mask READ mask WRITE setMask NOTIFY maskChanged)
public:
    explicit MagnetCutItem(QQuickItem* parent = nullptr);

    MagnetMaskItem* mask() const { return m_mask; }
    void setMask(MagnetMaskItem* mask);

signals:
    void maskChanged();

protected:
    QPainterPath outline(const QRectF& rect) const override;

private:
    QPointer<MagnetMaskItem> m_mask;
};
