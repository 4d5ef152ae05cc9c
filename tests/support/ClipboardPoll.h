#pragma once

#include <QTest>

#include "widgets/ClipboardService.h"

// One look at the pasteboard, waiting until the copy has been read and
// recorded off the main thread.
inline bool pollClipboard(ClipboardService& service = ClipboardService::shared()) {
    service.poll();
    return QTest::qWaitFor([&] { return !service.isCapturing(); }, 20000);
}
