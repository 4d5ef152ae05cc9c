#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include "core/NotchState.h"
#include "mirror/CameraModel.h"

// The mirror tab: its own camera, the stored size, lamp, brightness and
// blur, and which picture the card shows while the panel opens, closes or
// settles. The camera starts when the view is shown and stops when it goes.
class MirrorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(CameraModel* camera READ camera CONSTANT)
    // One entry per size: raw, label, selected.
    Q_PROPERTY(QVariantList sizes READ sizes NOTIFY settingsChanged)
    Q_PROPERTY(bool smallSize READ smallSize NOTIFY settingsChanged)
    Q_PROPERTY(double sliderWidth READ sliderWidth NOTIFY settingsChanged)
    Q_PROPERTY(bool bulbs READ bulbs NOTIFY settingsChanged)
    Q_PROPERTY(QString lampSymbol READ lampSymbol NOTIFY settingsChanged)
    Q_PROPERTY(QString lampHelp READ lampHelp NOTIFY settingsChanged)
    Q_PROPERTY(QColor lampColor READ lampColor NOTIFY settingsChanged)
    Q_PROPERTY(QColor lampFill READ lampFill NOTIFY settingsChanged)
    Q_PROPERTY(double cardShadowOpacity READ cardShadowOpacity NOTIFY settingsChanged)
    Q_PROPERTY(double lightLevel READ lightLevel WRITE setLightLevel NOTIFY settingsChanged)
    Q_PROPERTY(bool blur READ blur NOTIFY settingsChanged)
    // Without a person segmentation the blur button says so and does nothing.
    Q_PROPERTY(QString blurUnavailableHelp READ blurUnavailableHelp CONSTANT)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool settling READ settling NOTIFY pictureChanged)
    // The live picture is held back while the panel opens, closes or settles.
    Q_PROPERTY(bool liveHidden READ liveHidden NOTIFY pictureChanged)
    // What covers the card meanwhile: the processed frame, else the still.
    Q_PROPERTY(QImage stillPicture READ stillPicture NOTIFY pictureChanged)
    // The processed frame over the live picture, in blur mode.
    Q_PROPERTY(QImage blurredPicture READ blurredPicture NOTIFY pictureChanged)

public:
    static constexpr double kSettleTime = 0.5;
    static constexpr double kHoldOpen = 2.0;

    explicit MirrorViewModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    CameraModel* camera() { return &m_camera; }

    QVariantList sizes() const;
    bool smallSize() const;
    double sliderWidth() const;
    bool bulbs() const;
    QString lampSymbol() const;
    QString lampHelp() const;
    QColor lampColor() const;
    QColor lampFill() const;
    double cardShadowOpacity() const;
    double lightLevel() const;
    void setLightLevel(double level);
    bool blur() const;
    QString blurUnavailableHelp() const;
    QString statusSymbol() const;
    QString statusText() const;
    bool settling() const { return m_settling; }
    bool liveHidden() const;
    QImage stillPicture() const;
    QImage blurredPicture() const;

    // The view is on screen: settle and start the camera.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void chooseSize(const QString& raw);
    Q_INVOKABLE void toggleBulbs();
    Q_INVOKABLE void toggleBlur();

signals:
    void notchStateChanged();
    void settingsChanged();
    void statusChanged();
    void pictureChanged();

private:
    bool moving() const;
    void movingChanged();
    void setSettling(bool settling);
    void holdOpen();

    QPointer<NotchState> m_state;
    CameraModel m_camera;
    bool m_settling = true;
    bool m_wasMoving = false;
};
