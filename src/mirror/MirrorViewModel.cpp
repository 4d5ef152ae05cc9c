/*
 * Combines the mirror settings, the camera and the panel's state into what the mirror view
 * displays. User choices are written to the settings, and the change comes back through the
 * UserDefaults signal, which updates the camera's blur mode and notifies the view. shown() starts
 * the capture. While the panel moves, settles or is not expanded, liveHidden() is true and a still
 * stands in for the moving picture; changes in these states or in the camera's pictures end in
 * pictureChanged().
 */
#include "mirror/MirrorViewModel.h"

#include <QVariantMap>

#include "core/Settings.h"
#include "mirror/MirrorView.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

MirrorViewModel::MirrorViewModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // The camera switches mode before the signals go out, so a view that reads the
                // pictures in response sees the new mode.
                if (Settings::mirrorBlur.is(key)) {
                    m_camera.setBlur(blur());
                    emit pictureChanged();
                }
                if (key.startsWith("mirror.")) emit settingsChanged();
            });
    for (auto signal :
         {&CameraModel::readyChanged, &CameraModel::deniedChanged, &CameraModel::failedChanged})
        connect(&m_camera, signal, this, &MirrorViewModel::statusChanged);
    for (auto signal :
         {&CameraModel::frameChanged, &CameraModel::snapshotChanged, &CameraModel::liveChanged})
        connect(&m_camera, signal, this, &MirrorViewModel::pictureChanged);
}

void MirrorViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    // Otherwise the former panel's movements would still drive this view.
    if (m_state) disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        // Taken from the new panel so that movingChanged() has a true starting point: a panel
        // attached in the middle of opening still gets its settling time when the movement ends.
        m_wasMoving = moving();
        connect(m_state, &NotchState::droppingChanged, this, &MirrorViewModel::movingChanged);
        connect(m_state, &NotchState::closingChanged, this, &MirrorViewModel::movingChanged);
        connect(m_state, &NotchState::isExpandedChanged, this, &MirrorViewModel::pictureChanged);
    }
    emit notchStateChanged();
    emit pictureChanged();
}

QVariantList MirrorViewModel::sizes() const {
    const QString stored = Settings::mirrorSize.value();
    QVariantList list;
    for (MirrorView::Size size : MirrorView::allSizes()) {
        const QString raw = MirrorView::rawName(size);
        list.append(QVariantMap{
            {"raw", raw}, {"label", MirrorView::label(size)}, {"selected", raw == stored}});
    }
    return list;
}

bool MirrorViewModel::smallSize() const {
    return Settings::mirrorSize.value() == "small";
}

double MirrorViewModel::sliderWidth() const {
    return smallSize() ? 44 : 70;
}

bool MirrorViewModel::bulbs() const {
    return Settings::mirrorBulbs.value();
}

QString MirrorViewModel::lampSymbol() const {
    return bulbs() ? "light.max" : "light.min";
}

QString MirrorViewModel::lampHelp() const {
    return bulbs() ? "Wyłącz lampę" : "Włącz lampę";
}

QColor MirrorViewModel::lampColor() const {
    return bulbs() ? QColor::fromRgbF(1.0, 0.92, 0.6) : QColor(Qt::white);
}

QColor MirrorViewModel::lampFill() const {
    return bulbs() ? QColor::fromRgbF(0, 0, 0, 0.75) : QColor::fromRgbF(1, 1, 1, 0.12);
}

double MirrorViewModel::cardShadowOpacity() const {
    return bulbs() ? 0.35 : 0;
}

double MirrorViewModel::lightLevel() const {
    return Settings::mirrorLightLevel.value();
}

void MirrorViewModel::setLightLevel(double level) {
    // An equal value is not stored again, so a slider bound to the level sets off no further
    // change.
    if (level == lightLevel()) return;
    Settings::mirrorLightLevel.set(level);
}

bool MirrorViewModel::blur() const {
    // The setting can be on where no person segmentation is available; blur still counts as off
    // then.
    return Settings::mirrorBlur.value() && m_camera.blurAvailable();
}

QString MirrorViewModel::blurUnavailableHelp() const {
    if (m_camera.blurAvailable()) return {};
    return "Rozmycie tła jest niedostępne: brak modelu rozpoznawania osoby na tym komputerze";
}

QString MirrorViewModel::statusSymbol() const {
    return m_camera.denied() || m_camera.failed() ? "video.slash" : "video";
}

QString MirrorViewModel::statusText() const {
    // Refusal is tested first because both flags can be set: a refused CameraModel::start()
    // returns before it clears an earlier failure.
    if (m_camera.denied()) return "Brak dostępu do kamery";
    return m_camera.failed() ? "Kamera jest niedostępna" : "Uruchamianie kamery…";
}

bool MirrorViewModel::liveHidden() const {
    // Without a panel state the live picture counts as hidden.
    return m_settling || moving() || !m_state || !m_state->isExpanded();
}

QImage MirrorViewModel::stillPicture() const {
    if (!liveHidden()) return {};
    // The processed frame is empty outside blur mode, because switching blur off clears it. In
    // blur mode the last plain still fills in until the first processed frame arrives.
    return m_camera.frame().isNull() ? m_camera.snapshot() : m_camera.frame();
}

QImage MirrorViewModel::blurredPicture() const {
    // liveHidden() decides between this and stillPicture(), so at most one of them returns an
    // image.
    if (!m_camera.blur() || liveHidden()) return {};
    return m_camera.frame();
}

void MirrorViewModel::shown() {
    // Shown during the opening, the view begins with the still; movingChanged() starts the timer
    // that ends the settling once the panel stands open.
    setSettling(moving() || !m_state || !m_state->isExpanded());
    // Set before the capture starts, so the first frame is already handled in the right mode.
    m_camera.setBlur(blur());
    m_camera.start();
}

void MirrorViewModel::chooseSize(const QString& raw) {
    holdOpen();
    Settings::mirrorSize.set(raw);
}

void MirrorViewModel::toggleBulbs() {
    holdOpen();
    Settings::mirrorBulbs.set(!bulbs());
}

void MirrorViewModel::toggleBlur() {
    // Flips the effective state; where blur is unavailable, the stored choice is left untouched.
    if (m_camera.blurAvailable()) Settings::mirrorBlur.set(!blur());
}

bool MirrorViewModel::moving() const {
    return m_state && (m_state->dropping() || m_state->closing());
}

void MirrorViewModel::movingChanged() {
    const bool now = moving();
    // Two panel flags lead here, so one passing over into the other is no change as long as either
    // stays set.
    if (now == m_wasMoving) return;
    m_wasMoving = now;
    // Once the panel has opened, the live picture waits a moment longer.
    if (!now && m_state->isExpanded()) {
        // Takes over from moving(), which has just become false, so liveHidden() stays true until
        // the timer fires.
        setSettling(true);
        Platform::get<Clock>().after(kSettleTime, this, [this] { setSettling(false); });
    }
    emit pictureChanged();
}

void MirrorViewModel::setSettling(bool settling) {
    if (settling == m_settling) return;
    m_settling = settling;
    emit pictureChanged();
}

void MirrorViewModel::holdOpen() {
    // Hands the panel an end time counted from this moment, so each choice that calls this sets a
    // new one. kHoldOpen is in seconds: 1.5 would become 1500 ms.
    if (m_state)
        m_state->setHoldOpenUntil(Platform::get<Clock>().now().addMSecs(qint64(kHoldOpen * 1000)));
}
