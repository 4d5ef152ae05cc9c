/*
 * Gives QML one shared object for the gauge style setting and the rules around it. Nothing is
 * cached here: each read goes to the settings, the accent or GaugeStyle, and the constructor links
 * the change signals of the first two to this object's own, so bindings read again. A write goes
 * to the settings and comes back as a signal through the same link.
 */
#include "widgets/GaugeStyleSetting.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QVariantMap>

#include "core/Accent.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "core/TimingCurves.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"
#include "widgets/GaugeReading.h"
#include "widgets/GaugeStyle.h"

GaugeStyleSetting& GaugeStyleSetting::shared() {
    return ServiceRegistry::get<GaugeStyleSetting>();
}

GaugeStyleSetting* GaugeStyleSetting::create(QQmlEngine*, QJSEngine*) {
    // The instance belongs to C++ and is shared with it, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

GaugeStyleSetting::GaugeStyleSetting() {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // The signal reports changes of other keys too; those are passed over.
                if (Settings::gaugeStyle.is(key)) emit rawChanged();
            });
    // One signal serves both accent and previews, as the samples are coloured from the accent.
    connect(&Accent::shared(), &Accent::changed, this, &GaugeStyleSetting::accentChanged);
}

QString GaugeStyleSetting::raw() const {
    return Settings::gaugeStyle.value();
}

void GaugeStyleSetting::setRaw(const QString& raw) {
    if (Settings::gaugeStyle.stored() == raw) return;
    // Nothing is emitted here; rawChanged follows from the UserDefaults signal connected in the
    // constructor.
    Settings::gaugeStyle.set(raw);
}

QVariantList GaugeStyleSetting::cases() const {
    QVariantList out;
    for (GaugeStyle::Kind style : GaugeStyle::allCases())
        out << QVariantMap{{"raw", GaugeStyle::rawValue(style)},
                           {"label", GaugeStyle::pickerLabel(style)}};
    return out;
}

QColor GaugeStyleSetting::accent() const {
    return Accent::accentColor();
}

QVariantList GaugeStyleSetting::previews() const {
    // Fixed sample readings, not live ones: 42 % with a detail line, then 70 % and 90 % without;
    // the battery is shown as not charging.
    return {QVariant::fromValue(GaugeReading::processor(0.42, accent(), QStringLiteral("48°C"))),
            QVariant::fromValue(GaugeReading::memory(0.7, Accent::secondColor())),
            QVariant::fromValue(
                GaugeReading::battery(0.9, QColor::fromRgbF(0.62f, 0.88f, 0.36f), false, {}))};
}

QEasingCurve GaugeStyleSetting::fractionEasing() const {
    return TimingCurves::easeOut();
}

QString GaugeStyleSetting::resolve(const QString& text) const {
    // The way through Kind turns an unknown text into "liquid", while a known raw name comes back
    // unchanged.
    return GaugeStyle::rawValue(GaugeStyle::fromStored(text));
}

double GaugeStyleSetting::shownFraction(double value) const {
    return GaugeStyle::shownFraction(value);
}
double GaugeStyleSetting::liquidLevel(double value) const {
    return GaugeStyle::liquidLevel(value);
}
QString GaugeStyleSetting::percentNumber(double value) const {
    return GaugeStyle::percentNumber(value);
}
QString GaugeStyleSetting::percentText(double value) const {
    return GaugeStyle::percentText(value);
}

QColor GaugeStyleSetting::tileFill(bool selected) const {
    return SystemColors::withAlpha(Qt::white, selected ? 0.10 : 0.04);
}

QColor GaugeStyleSetting::idleBorder() {
    return SystemColors::withAlpha(Qt::white, 0.08);
}

double GaugeStyleSetting::tileBorderWidth(bool selected) const {
    return selected ? 2 : 1;
}

QColor GaugeStyleSetting::idleLabel() {
    return SystemColors::withAlpha(Qt::white, 0.85);
}
