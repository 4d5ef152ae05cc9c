#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>

#include "core/PaintedItem.h"

// The prompter's script as it scrolls through the reading area: plain text,
// wrapped and centred at the area's width less its side padding, every line
// `lineHeight` high, its top `topPadding` below the area's top (negative once
// it has scrolled past). The item is the area itself: the text fades in over
// the area's foot and out over its top, painted with a gradient pen, so the
// fades show on every scene graph, shaders or not. The text is laid out once
// per change of text, font or width, and only the lines inside the area are
// painted, on a change of what it shows.
class PrompterScript : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(double leftPadding READ leftPadding WRITE setLeftPadding NOTIFY paddingChanged)
    Q_PROPERTY(double rightPadding READ rightPadding WRITE setRightPadding NOTIFY paddingChanged)
    Q_PROPERTY(double topPadding READ topPadding WRITE setTopPadding NOTIFY paddingChanged)
    // The laid-out block: the width its lines are laid out at and the
    // height of all of them.
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentSizeChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentSizeChanged)
public:
    // Where the text is fully shown: it fades in from the foot up to
    // kOpaqueEnd and out from kOpaqueStart up to the top, as fractions of
    // the area's height.
    static constexpr double kOpaqueStart = 0.22;
    static constexpr double kOpaqueEnd = 0.70;

    explicit PrompterScript(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double lineHeight() const { return m_lineHeight; }
    void setLineHeight(double height);
    double leftPadding() const { return m_leftPadding; }
    void setLeftPadding(double padding);
    double rightPadding() const { return m_rightPadding; }
    void setRightPadding(double padding);
    double topPadding() const { return m_topPadding; }
    void setTopPadding(double padding);
    double contentWidth() const { return m_laidOutWidth; }
    double contentHeight() const { return m_contentHeight; }

    bool blank() const override;
    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void lineHeightChanged();
    void paddingChanged();
    void contentSizeChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Lays the text out again, now while it shows, else once it shows: a
    // hidden script (the editor is in front) keeps its last size.
    void invalidate();
    void relayout();
    double roomWidth() const;

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::white;
    double m_lineHeight = 0;
    double m_leftPadding = 0;
    double m_rightPadding = 0;
    double m_topPadding = 0;
    QTextLayout m_layout;
    double m_laidOutWidth = 0;
    double m_contentHeight = 0;
    bool m_stale = true;
};
