/*
 * Answers each start with a failure, delivered after start has returned.
 */
#include "platform/linux/NoVideoCamera.h"

void NoVideoCamera::start() {
    QMetaObject::invokeMethod(this, &VideoCamera::failed, Qt::QueuedConnection);
}
