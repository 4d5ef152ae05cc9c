#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainterPath>

#include "core/PaintedItem.h"
#include "views/ThemedPress.h"

// A button label (a symbol, a text or both, in one colour) drawn with the
// colour and light of a press look: shadow and glows under it, its colour
// multiplied, brightened and turned in hue, gloss or sheen over it. The item
// is larger than the label by `margin` on every side, room for the glows.
class EffectLabel : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY labelChanged)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY labelChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY labelChanged)
    Q_PROPERTY(double pixelSize READ pixelSize WRITE setPixelSize NOTIFY labelChanged)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY labelChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY labelChanged)
    Q_PROPERTY(PressLook look READ look WRITE setLook NOTIFY lookChanged)
    Q_PROPERTY(double labelWidth READ labelWidth NOTIFY labelChanged)
    Q_PROPERTY(double labelHeight READ labelHeight NOTIFY labelChanged)
    Q_PROPERTY(double margin READ margin CONSTANT)
public:
    static constexpr double kMargin = 24;

    explicit EffectLabel(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double pixelSize() const { return m_pixelSize; }
    void setPixelSize(double size);
    bool bold() const { return m_bold; }
    void setBold(bool bold);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family);
    PressLook look() const { return m_look; }
    void setLook(const PressLook& look);
    double labelWidth() const { return m_labelWidth; }
    double labelHeight() const { return m_labelHeight; }
    double margin() const { return kMargin; }

    void paint(QPainter* painter) override;

    // The colour a label drawn in `color` takes under `look`.
    static QColor shaded(const QColor& color, const PressLook& look);

signals:
    void labelChanged();
    void lookChanged();

private:
    template <class T>
    void assign(T& field, const T& value);
    void relayout();

    QString m_text;
    QString m_symbol;
    QColor m_color = Qt::white;
    double m_pixelSize = 12;
    bool m_bold = true;
    QString m_fontFamily;
    PressLook m_look;
    QPainterPath m_label;  // glyph outlines, top-left at (0, 0)
    // The label's advance, not its ink: spaces and glyphs that have no
    // outline, such as colour emoji, still take their room.
    double m_labelWidth = 0;
    double m_labelHeight = 0;
};
