#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <optional>

#include "pet/PetArt.h"

// Draws one animal on the 100 × 100 design canvas (y down) of a painter.
// Features (ears, eyes, noses, cheeks) sit on a sphere of radius 46 that
// turns by `yaw`: they move sideways and narrow, while the head outline
// stays. Everything drawn outside the eyes can go to a 1 × 1 sink instead
// (`skipBody`), or the eyes can (`skipEyes`), so that one pass draws the whole
// animal, the animal without its eyes, or the eyes alone.
class PetPainter {
public:
    explicit PetPainter(QPainter* real);

    bool skipBody = false;
    bool skipEyes = false;
    double yaw = 0;  // radians; positive turns the features towards larger x

    void draw(NotchPet::Kind kind, PetArt::Eyes eyes);
    void drawFox(PetArt::Eyes eyes);
    void drawCat(PetArt::Eyes eyes);
    void drawPanda(PetArt::Eyes eyes);
    void drawFrog(PetArt::Eyes eyes);
    void drawBunny(PetArt::Eyes eyes);

    // Where a feature at design x with depth d lands, and how much it narrows.
    struct Placement {
        double x;
        double squeeze;
    };
    Placement place(double x, double depth) const;
    static QPainterPath headPath(double top, double bottom, double left, double right,
                                 double widest);

private:
    QPainter& current();
    void feature(double x, double depth, const std::function<void()>& action);
    void eyesPhase(const std::function<void()>& action);
    void fill(const QPainterPath& path, const QColor& color);
    void stroke(const QPainterPath& path, const QColor& color, double width, Qt::PenCapStyle cap);
    void fillGradient(const QPainterPath& path, const QList<QColor>& colors, double top,
                      double bottom);
    void shade(const QPainterPath& head, double top, double bottom);
    void eye(const QColor& color, PetArt::Eyes eyes, std::optional<QColor> highlight, double size,
             QPointF centre);
    void earPair(const QPainterPath& left, const QColor& color);
    void head(double top, double bottom, double left, double right, double widest,
              const QList<QColor>& gradient, double gradientTop);

    QPainter* m_real;
    QImage m_sinkImage;
    QPainter m_sink;
    bool m_inEyes = false;
    const double m_radius = 46;
    const QColor m_ink = QColor::fromRgbF(0.13f, 0.09f, 0.08f);
    const QColor m_cream = QColor::fromRgbF(1.0f, 0.97f, 0.93f);
    const QColor m_pink = QColor::fromRgbF(0.98f, 0.60f, 0.66f);
};
