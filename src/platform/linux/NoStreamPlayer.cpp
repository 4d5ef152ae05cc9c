#include "platform/linux/NoStreamPlayer.h"

void NoStreamPlayer::open(const QUrl&, float) {
    // Told after the caller has set itself up for the stream, as a real
    // failure would be.
    QMetaObject::invokeMethod(this, &StreamPlayer::failed, Qt::QueuedConnection);
}
