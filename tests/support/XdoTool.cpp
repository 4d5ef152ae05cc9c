/*
 * Runs xdotool as a child process and gives it five seconds to end with exit code 0.
 */
#include "support/XdoTool.h"

#include <gtest/gtest.h>

#include <QProcess>

void xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    ASSERT_TRUE(xdotool.waitForFinished(5000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

void typeKeys(const QStringList& keys) {
    xdotool(QStringList{"key"} + keys);
}
