/*
 * Reads the version set on the application object at each call.
 */
#include "core/AppVersion.h"

#include <QCoreApplication>

QString appShortVersion() {
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QString("0") : version;
}
