/*
 * Supplies the texts, inset, drag payload and click action of a screenshot card. The three setters
 * skip equal values and share one signal, so a change to any input makes bindings reread every
 * notifying property, derived ones included.
 */
#include "activities/ScreenshotCardModel.h"

#include "activities/DeviceCardModel.h"
#include "activities/ScreenshotWatcher.h"
#include "core/Accent.h"
#include "core/PolishNoun.h"

void ScreenshotCardModel::setNotchState(NotchState* state) {
    if (state == m_state) return;
    m_state = state;
    emit changed();
}

void ScreenshotCardModel::setUrl(const QUrl& url) {
    if (url == m_url) return;
    m_url = url;
    emit changed();
}

void ScreenshotCardModel::setCount(int count) {
    if (count == m_count) return;
    m_count = count;
    emit changed();
}

QString ScreenshotCardModel::countText() const {
    return countText(m_count);
}

QString ScreenshotCardModel::countText(int count) {
    // Forms in the order 1, 3, 5. Being static, they are translated once, on the first call.
    static const PolishNoun screenshots{tr("zrzut ekranu"), tr("zrzuty ekranu"),
                                        tr("zrzutów ekranu")};
    return count > 1 ? screenshots.counted(count) : QString();
}

// Below the housing or island like the device card, else 12 pt.
double ScreenshotCardModel::topInset() const {
    // Also taken after the state is destroyed, since the QPointer then reads as null.
    if (!m_state) return DeviceCardModel::topInset(0, false, false, false);
    return DeviceCardModel::topInset(m_state->notchSize().height(), m_state->hasNotch(),
                                     m_state->isIsland(), m_state->systemIsland());
}

QColor ScreenshotCardModel::accent() const {
    return Accent::accentColor();
}

QString ScreenshotCardModel::caption() {
    return tr("Zapisano w schowku");
}

QString ScreenshotCardModel::tooltip() {
    return tr("Kliknij, żeby edytować, albo przeciągnij, gdzie chcesz");
}

QVariantMap ScreenshotCardModel::dragData() const {
    // The uri-list format ends each line with CRLF and wants escaped URLs: a space in the file
    // name goes out as %20.
    return {{"text/uri-list", m_url.toString(QUrl::FullyEncoded) + "\r\n"}};
}

void ScreenshotCardModel::open() const {
    // An empty or remote URL is not a local file, so the click then does nothing.
    if (m_url.isLocalFile()) ScreenshotWatcher::shared().openInPreview(m_url);
}
