/*
 * Holds one text for kSeconds: show() drops the running timer before starting the next, and
 * showing and clearing both signal.
 */
#include "core/TimedNotice.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

void TimedNotice::show(const QString& text) {
    delete m_timer;
    m_text = text;
    m_timer = Platform::get<Clock>().after(kSeconds, this, [this] {
        m_timer = nullptr;
        m_text.clear();
        emit changed();
    });
    emit changed();
}
