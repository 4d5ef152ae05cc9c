/*
 * Drives the xrandr program to change the monitors. addMonitor computes a timing, registers it as
 * a mode, attaches that mode to the output and then switches the output to it, in that order
 * because each step needs what the one before made.
 */
#include "support/Xrandr.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

void xrandr(const QStringList& args) {
    run("xrandr", args);
}

void addMonitor(const QString& output, QSize size, const QStringList& placement) {
    // Any timing the dummy monitor accepts: short blanking at 60 Hz.
    const int w = size.width(), h = size.height();
    // For 1920x1080 the totals are 1952 and 1085, and 1952 * 1085 * 60 / 1e6 gives a pixel clock
    // of 127.08 MHz.
    const int htotal = w + 32, vtotal = h + 5;
    const QString mode = QString("%1x%2_test").arg(w).arg(h);
    const QStringList timing{QString::number(htotal * vtotal * 60 / 1e6, 'f', 2),
                             QString::number(w),
                             QString::number(w + 8),
                             QString::number(w + 16),
                             QString::number(htotal),
                             QString::number(h),
                             QString::number(h + 1),
                             QString::number(h + 2),
                             QString::number(vtotal)};
    // Fails harmlessly when an earlier monitor made the mode.
    QProcess newMode;
    // Started directly and not through run(), which would report the expected failure of a
    // repeated mode as a test failure.
    newMode.start("xrandr", QStringList{"--newmode", mode} + timing);
    newMode.waitForFinished(20000);
    xrandr({"--addmode", output, mode});
    xrandr(QStringList{"--output", output, "--mode", mode} + placement);
}
