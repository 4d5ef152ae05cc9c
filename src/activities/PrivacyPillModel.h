#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include "activities/PrivacyMonitor.h"
#include "core/NotchState.h"

// What the privacy pill shows: on the left who records (or "Kamera" for the
// camera alone), on the right the camera symbol and the microphone's mute
// button; the camera housing stays clear between them.
class PrivacyPillModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(bool cameraOn READ cameraOn NOTIFY changed)
    Q_PROPERTY(bool micMuted READ micMuted NOTIFY changed)
    Q_PROPERTY(QColor dotColor READ dotColor NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QList<QUrl> icons READ icons NOTIFY changed)
    Q_PROPERTY(bool hasSpacer READ hasSpacer NOTIFY changed)
    Q_PROPERTY(double spacerWidth READ spacerWidth NOTIFY changed)
    Q_PROPERTY(QColor cameraColor READ cameraColor CONSTANT)
    Q_PROPERTY(QString cameraTooltip READ cameraTooltip CONSTANT)
    Q_PROPERTY(QString muteSymbol READ muteSymbol NOTIFY changed)
    Q_PROPERTY(QColor muteColor READ muteColor NOTIFY changed)
    Q_PROPERTY(double muteCapsuleOpacity READ muteCapsuleOpacity NOTIFY changed)
    Q_PROPERTY(QString muteTooltip READ muteTooltip NOTIFY changed)

public:
    static constexpr int kShownIcons = 2;

    explicit PrivacyPillModel(QObject* parent = nullptr);

    // One application's name alone, several joined with ", ".
    static QString appNames(const QList<PrivacyMonitor::App>& apps);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    bool recording() const;
    bool cameraOn() const;
    bool micMuted() const;
    QColor dotColor() const;
    QString text() const;
    // The icons of the first two applications; one without an icon adds none.
    QList<QUrl> icons() const;
    bool hasSpacer() const;
    double spacerWidth() const;
    static QColor cameraColor();
    static QString cameraTooltip();
    QString muteSymbol() const;
    QColor muteColor() const;
    double muteCapsuleOpacity() const;
    QString muteTooltip() const;

    Q_INVOKABLE void toggleMicMute();

signals:
    void changed();

private:
    QPointer<NotchState> m_state;
};
