#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>
#include <array>
#include <optional>

class QPainter;

// What a weather scene looks like: the sky colours, the scene kind of a
// weather symbol, and its two painted layers — stars, lightning and fog
// bands behind the clouds, rain, snow and wind lines in front. Every
// particle is a pure function of its index and the time, so a frame depends
// only on the scene, the size and the time.
struct WeatherSceneRenderer {
    enum class Kind { clear, partly, cloudy, rain, heavyRain, storm, snow, fog, wind };

    // The drifting clouds of a scene.
    struct CloudSpec {
        int count = 0;
        double opacity = 1;
        double speed = 1;
        bool dark = false;
        bool operator==(const CloudSpec&) const = default;
    };

    // The current lightning strike: its cycle and how long it has been on.
    struct Strike {
        qint64 cycle = 0;
        double age = 0;
    };

    Kind kind = Kind::clear;
    bool night = false;      // stars for clear and partly skies
    bool darkHours = false;  // stars for the other skies
    bool drizzle = false;    // fewer, shorter and slower streaks

    // Layer 1 is the back layer, layer 2 the front one; `t` in seconds.
    void draw(QPainter& painter, int layer, double width, double height, double t) const;

    static Kind kindFor(const QString& symbol);
    // Top, middle and bottom of the sky. Without a night flag the hour decides.
    static std::array<QColor, 3> skyColors(const std::optional<QString>& symbol,
                                           std::optional<bool> night);
    static double sceneHash(qint64 index, int channel);
    static std::optional<Strike> strikeWindow(double t, double length = 0.9);
    // How bright the strike's flash is, 0 … 1.
    static double flash(const Strike& strike);
    // The outline of one cloud in unit coordinates, y growing downwards.
    static const QPainterPath& cloudShape();

private:
    void starField(QPainter& painter, int count, double w, double h, double t) const;
    void rainStreaks(QPainter& painter, int count, double w, double h, double t) const;
    static void snow(QPainter& painter, double w, double h, double t);
    static void fogBands(QPainter& painter, double w, double h, double t);
    static void windLines(QPainter& painter, double w, double h, double t);
    static void lightning(QPainter& painter, double w, double h, double t);
};
