/*
 * Posts the front-changed notification through the platform's notification center.
 */
#include "companions/common/FrontChanged.h"

#include "platform/NotificationCenter.h"
#include "platform/Platform.h"

void postFrontChanged() {
    Platform::get<NotificationCenter>().post(frontChangedNotification);
}
