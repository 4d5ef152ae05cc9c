#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "activities/ActivityCenter.h"
#include "activities/ScreenshotWatcher.h"
#include "fakes/FakeClock.h"
#include "fakes/FakePlatform.h"

// A screenshot watcher started on the fake clock, pictures written to a
// folder, and waits for the announcement (or its absence).
class ScreenshotWatching : public ::testing::Test {
protected:
    // Starts the watcher as of now: files written before this are old.
    void start() {
        const QDateTime created = createdAt(write("before.png"));
        // File times come from the kernel's coarse clock: wait until a new
        // file is stamped later than the marker, so later files count as new.
        QTemporaryDir probes;
        int probe = 0;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QString path = probes.filePath(QString::number(probe++));
            QFile(path).open(QIODevice::WriteOnly);
            return createdAt(path) > created;
        }));
        platform.clock.setNow(created);
        watcher().start();
    }
    static QDateTime createdAt(const QString& path) {
        const QFileInfo info(path);
        return info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    }
    QString write(const QString& name, const char* format = "PNG") {
        const QString path = folder.filePath(name);
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path, format);
        return path;
    }
    // Waits for the activity, stepping time only while the watcher waits on
    // its clock (at most `seconds`), so a folder event that comes late on a
    // busy machine still finds the fake time it needs.
    bool announced(double seconds = 3) {
        double stepped = 0;
        return QTest::qWaitFor(
            [&] {
                if (ActivityCenter::shared().current()) return true;
                if (platform.clock.activeTimerCount() > 0 && stepped < seconds) {
                    platform.clock.advance(0.1);
                    stepped += 0.1;
                }
                return false;
            },
            30000);
    }
    // Steps time by `seconds` while the folder events arrive, and waits as
    // long again on the real clock: true when nothing was announced.
    bool staysQuiet(double seconds) {
        double stepped = 0;
        return !QTest::qWaitFor(
            [&] {
                if (ActivityCenter::shared().current()) return true;
                if (stepped < seconds) {
                    platform.clock.advance(0.1);
                    stepped += 0.1;
                }
                return false;
            },
            int(seconds * 1000) + 500);
    }
    // The file the clipboard names; "" when it names none.
    QString copied() const {
        const QMimeData* contents = platform.pasteboard.contents.get();
        return contents && contents->urls().size() == 1 ? contents->urls().first().toLocalFile()
                                                        : QString();
    }
    // Waits until `path` is on the clipboard, stepping time by at most 0.3 s:
    // a screenshot is there moments after it lands.
    bool copiedSoon(const QString& path) {
        double stepped = 0;
        return QTest::qWaitFor(
            [&] {
                if (copied() == path) return true;
                if (platform.clock.activeTimerCount() > 0 && stepped < 0.3) {
                    platform.clock.advance(0.05);
                    stepped += 0.05;
                }
                return false;
            },
            30000);
    }
    ScreenshotWatcher& watcher() { return ScreenshotWatcher::shared(); }

    QTemporaryDir folder;
    FakePlatform platform;
};
