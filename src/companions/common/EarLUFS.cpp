/*
 * Turns a loudness and its target into the colour and text of a read-out, and reads both targets
 * from the settings, without keeping state.
 */
#include "companions/common/EarLUFS.h"

#include <cmath>

#include "core/Settings.h"
#include "core/SystemColors.h"

QColor EarLUFS::valueColor(double value, double target) {
    if (value <= silence) return QColor::fromRgbF(1, 1, 1, 0.5f);
    const double d = value - target;
    // Both edges count as green: for a target of -14, -13 and -15 are green, -12.9 is red and
    // -15.1 orange.
    if (std::abs(d) <= 1) return SystemColors::green();
    return d > 1 ? SystemColors::red() : SystemColors::orange();
}

QString EarLUFS::text(double value) {
    return value > silence ? QString::number(value, 'f', 1) : QString("–");
}

double EarLUFS::editorsTarget() {
    return Settings::editorsLufsTarget.stored().value_or(-14);
}

double EarLUFS::musiciansTarget() {
    return Settings::musiciansLufsTarget.stored().value_or(-14);
}
