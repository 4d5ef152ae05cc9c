#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>

#include "notch/NotchOutlineItem.h"
#include "views/NotchRootViewModel.h"

// The background of the notch inside its outline (black, the tinted gradient
// or the glass gradient); with `rim` set, only the glass rim along it; with
// `shadow` set, the outline in black with its soft shadow, for an item that
// reaches `shadowMargin` beyond the notch on every side (`hollow`: the shadow
// without the outline).
class NotchBackgroundItem : public NotchOutlineItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchRootViewModel::Background background MEMBER m_background WRITE setBackground
                   NOTIFY changed)
    Q_PROPERTY(QColor primaryTint MEMBER m_primary WRITE setPrimaryTint NOTIFY changed)
    Q_PROPERTY(QColor secondaryTint MEMBER m_secondary WRITE setSecondaryTint NOTIFY changed)
    Q_PROPERTY(bool rim MEMBER m_rim WRITE setRim NOTIFY changed)
    Q_PROPERTY(bool shadow MEMBER m_shadow WRITE setShadow NOTIFY changed)
    // The shadow only, clear inside the outline, for drawing over the notch.
    Q_PROPERTY(bool hollow MEMBER m_hollow WRITE setHollow NOTIFY changed)
    Q_PROPERTY(double shadowMargin READ shadowMargin CONSTANT)
    // The glass background is drawn.
    Q_PROPERTY(bool glass READ glass NOTIFY changed)
    // The window system blurs what lies behind the outline: the glass then
    // lets it through instead of lying on an opaque fill.
    Q_PROPERTY(bool blurredBehind MEMBER m_blurredBehind WRITE setBlurredBehind NOTIFY changed)

public:
    explicit NotchBackgroundItem(QQuickItem* parent = nullptr);

    void setBackground(NotchRootViewModel::Background value);
    void setPrimaryTint(const QColor& value);
    void setSecondaryTint(const QColor& value);
    void setRim(bool value);
    void setShadow(bool value);
    void setHollow(bool value);
    void setBlurredBehind(bool value);
    bool glass() const { return m_background == NotchRootViewModel::Background::Glass; }
    double shadowMargin() const;

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    template <class T>
    void assign(T& field, const T& value);

    NotchRootViewModel::Background m_background = NotchRootViewModel::Background::Black;
    QColor m_primary = Qt::black;
    QColor m_secondary = Qt::black;
    bool m_rim = false;
    bool m_shadow = false;
    bool m_hollow = false;
    bool m_blurredBehind = false;
};
