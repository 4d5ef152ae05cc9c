#pragma once

#include <QColor>
#include <QString>

// The short-term loudness read-out beside a companion's commands.
struct EarLUFS {
    // At or below this the read-out counts as silence.
    static constexpr double silence = -69.9;

    // Green within 1 LU of the target, red when louder, orange when quieter,
    // half-transparent white for silence.
    static QColor valueColor(double value, double target);
    // One decimal, or "–" for silence.
    static QString text(double value);
    // "editors.lufsTarget", -14 while absent.
    static double editorsTarget();
    // "musicians.lufsTarget", -14 while absent.
    static double musiciansTarget();
};
