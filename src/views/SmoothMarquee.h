#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QQuickItem>
#include <QVariantAnimation>
#include <optional>

#include "views/MarqueeLayout.h"

// One line of text that, when it needs to, scrolls without end at a constant
// speed with soft edges. The text is rendered once per build into a strip
// texture that the scene graph only moves; a build happens only when the
// text, the size, the scale or a style value changed, so a redraw of the host
// never restarts the scroll. The soft edges are one-pixel bands of the same
// strip under falling opacity, so both scene-graph back ends draw them and a
// frame only moves the bands' transforms. Its implicit size is the text's
// width and line height, rounded up to whole points.
class SmoothMarquee : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY styleChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY styleChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY styleChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY styleChanged)
    Q_PROPERTY(bool rightward READ rightward WRITE setRightward NOTIFY styleChanged)
    Q_PROPERTY(bool scrolls READ scrolls NOTIFY built)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
public:
    explicit SmoothMarquee(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    bool rightward() const { return m_rightward; }
    void setRightward(bool rightward);

    bool scrolls() const { return m_layout.scrolls; }
    double offset() const { return m_offset; }
    const MarqueeLayout& layout() const { return m_layout; }

signals:
    void styleChanged();
    void built();
    void offsetChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    struct BuiltFor {
        QString text;
        QSizeF size;
        qreal scale;
        bool operator==(const BuiltFor&) const = default;
    };
    template <class T>
    void store(T& field, const T& value);
    void rebuild();
    void tick();
    // Widths and heights rounded up to whole points, as the text is laid out.
    double textWidth(const QFontMetricsF& metrics) const;
    static double lineHeight(const QFontMetricsF& metrics);

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::white;
    double m_speed = 18;
    bool m_rightward = true;

    std::optional<BuiltFor> m_builtFor;
    MarqueeLayout m_layout;
    QImage m_strip;
    bool m_stripChanged = false;
    double m_offset = 0;
    QVariantAnimation m_frames;  // only paces the redraws; the phase comes from the clock
};
