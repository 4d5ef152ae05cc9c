#pragma once

#include "support/DBusMock.h"

// The desktop's screen saver as a bare mock object on the test's private bus.
class MockScreenSaver : public DBusMock {
public:
    static inline const QString kPath = "/org/freedesktop/ScreenSaver";
    static inline const QString kInterface = "org.freedesktop.ScreenSaver";

    MockScreenSaver() : DBusMock(kInterface, kPath, kInterface) {
        mock(kPath, "AddMethod", {kInterface, "Inhibit", "ss", "u", "ret = dbus.UInt32(7)"});
        mock(kPath, "AddMethod", {kInterface, "UnInhibit", "u", "", ""});
    }

    // The arguments of every call of `method` so far.
    QList<QVariantList> calls(const QString& method) { return methodCalls(kPath, method); }
};
