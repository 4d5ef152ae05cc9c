/*
 * Reads and steps the backlight of the built-in panel through DisplayBrightness. step() looks the
 * display up afresh, clamps the new level, writes it, then plays the tone and shows the activity;
 * it returns silently if the display or its reading is missing, the same two conditions canStep()
 * reports.
 */
#include "activities/BrightnessService.h"

#include <algorithm>

#include "activities/ActivityCenter.h"
#include "activities/FeedbackTone.h"
#include "core/SystemColors.h"
#include "platform/DisplayBrightness.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kActivityDuration = 1.6;

DisplayBrightness& backlight() {
    return Platform::get<DisplayBrightness>();
}

}  // namespace

BrightnessService& BrightnessService::shared() {
    return ServiceRegistry::get<BrightnessService>();
}

QString BrightnessService::iconFor(float brightness) {
    return brightness < 0.5f ? "sun.min.fill" : "sun.max.fill";
}

std::optional<QString> BrightnessService::builtInDisplay() const {
    return backlight().builtInDisplay();
}

bool BrightnessService::canStep() const {
    const auto display = builtInDisplay();
    // Tests that a reading exists, not its value: a panel at 0.0 can still be stepped.
    return display && backlight().brightness(*display);
}

void BrightnessService::step(float delta) {
    const auto display = builtInDisplay();
    if (!display) return;
    const auto current = backlight().brightness(*display);
    if (!current) return;
    // At 0.95 a delta of 0.1 gives 1.0, and the tone and card still follow at either end.
    const float level = std::clamp(*current + delta, 0.0f, 1.0f);
    backlight().setBrightness(*display, level);
    FeedbackTone::playStep(delta);
    Activity activity(iconFor(level), tr("Jasność"), QString(), SystemColors::yellow());
    activity.level = level;
    ActivityCenter::shared().show(activity, kActivityDuration);
}
