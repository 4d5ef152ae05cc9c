#include "support/XdoTool.h"

#include <gtest/gtest.h>

#include <QProcess>

void typeKeys(const QStringList& keys) {
    QProcess xdotool;
    xdotool.start("xdotool", QStringList{"key"} + keys);
    ASSERT_TRUE(xdotool.waitForFinished(5000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}
