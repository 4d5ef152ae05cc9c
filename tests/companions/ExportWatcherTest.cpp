/*
 * Follows exports from a folder scan to the card that announces them. A file whose size changes
 * between scans counts as growing; once it has held still it joins the recent list and becomes the
 * current activity, with loudness added later for audio. The tests replace the clock, the folder
 * listing and the media reader, so they decide what a scan sees and when it runs. Scans work on a
 * queue and report through the event loop, so a test drains both before it looks. The rest covers
 * the card's and panel's texts and the folders read from Ardour's and LMMS's files.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>

#include "activities/ActivityCenter.h"
#include "companions/designers/FreshImageExport.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/ExportCardModel.h"
#include "companions/editors/ExportWatcher.h"
#include "companions/editors/ExportsPanelModel.h"
#include "companions/editors/WorkstationExportFolders.h"
#include "companions/musicians/LogicBridge.h"
#include "core/Settings.h"
#include "fakes/FakeFolderChooser.h"
#include "fakes/FakeMediaFiles.h"
#include "fakes/FakePlatform.h"
#include "support/WaitFor.h"

namespace {

// A watcher scanning one folder that the test fills, on the fake clock.
struct WatcherFixture {
    // Declared first: members are initialised in this order, the folder's path is built from its
    // root, and on destruction it outlives the members below.
    FakePlatform platform;
    FakeMediaFiles& mediaFiles = FakeMediaFiles::install();
    QString folder = platform.root.path() + "/exports";
    QList<ExportScan::Item> items;
    ExportWatcher& watcher = ExportWatcher::shared();

    WatcherFixture() {
        // The listing is faked, but the folder is real: some tests save pictures in it, and the
        // folder watch needs something to watch.
        QDir().mkpath(folder);
        watcher.addFolder(folder);
        watcher.setListing([this](const QString& listed) -> std::optional<QList<ExportScan::Item>> {
            // The watcher also looks in folders of its own, such as Music. For those this gives no
            // listing at all, so nothing that lies in them can reach a result.
            if (listed != folder) return {};
            return items;
        });
    }
    // Replaces the entry with the same path, so a second call with another size is how a test
    // makes a file grow. The change time is the fake clock's.
    void put(const QString& name, qint64 size) {
        const QString path = folder + "/" + name;
        items.removeIf([&](const ExportScan::Item& item) { return item.path == path; });
        items << ExportScan::Item{path, size, platform.clock.now()};
    }
    // Lets `seconds` pass and every scan and announcement they start finish.
    void pass(double seconds) {
        platform.clock.advance(seconds);
        settle();
    }
    void settle() {
        // One round isn't enough: a drained scan delivers its result through the event loop, and
        // handling it can queue more work, as an announcement does with the loudness measurement.
        // Three rounds carry such a chain to its end.
        for (int i = 0; i < 3; ++i) {
            watcher.drain();
            QCoreApplication::processEvents();
        }
    }
};

ExportWatcher::Export exportOf(const QString& id, qint64 size = 1) {
    ExportWatcher::Export item;
    item.id = id;
    item.url = QUrl::fromLocalFile(id);
    item.size = size;
    return item;
}

// One environment variable set, or unset, while it lives.
class EnvScope {
public:
    // The old value and whether there was one are read before the body changes anything. Both are
    // needed, since qgetenv gives an empty array for an unset variable as well as for an empty
    // one.
    EnvScope(const char* name, const std::optional<QString>& value)
        : m_name(name), m_previous(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    ~EnvScope() {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* m_name;
    QByteArray m_previous;
    bool m_had;
};

// A home folder of its own with the configuration folder in it.
struct HomeScope {
    EnvScope home;
    // Unset, so that the configuration folder falls back to .config under the new home, where the
    // tests write their files.
    EnvScope config{"XDG_CONFIG_HOME", std::nullopt};
    explicit HomeScope(const QString& path) : home("HOME", path) {}
};

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A fatal failure in a helper ends just the helper, so the test would go on without the file.
    // On success the file is closed, and so flushed, when the function returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Ardour's list of recent sessions, as Ardour 7 writes it: the newest first,
// each as its name, then its folder.
QByteArray ardourRecent(const QString& home, const QStringList& sessions) {
    QByteArray out;
    for (const QString& name : sessions) out += (name + "\n" + home + "/" + name + "\n").toUtf8();
    return out;
}

// LMMS's configuration, shaped as LMMS 1.2 writes it.
QByteArray lmmsConfig(const QString& workingDir) {
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n"
               "<!DOCTYPE lmms-config-file>\n"
               "<lmms version=\"1.2.2\">\n"
               "  <MidiAlsaRaw device=\"default\"/>\n"
               "  <app openlastproject=\"0\" language=\"en\" configured=\"1\"/>\n"
               "  <mixer framesperaudiobuffer=\"256\" hqaudio=\"0\"/>\n"
               "  <paths artwork=\"data:/themes/default/\" stkdir=\"/usr/share/stk/rawwaves/\" "
               "backgroundartwork=\"\" defaultsf2=\"\" workingdir=\"%1\"/>\n"
               "  <recentfiles>\n"
               "    <file path=\"data:/projects/templates/default.mpt\"/>\n"
               "  </recentfiles>\n"
               "</lmms>\n")
        .arg(workingDir)
        .toUtf8();
}

std::vector<float> tone(double seconds, double dbfs) {
    std::vector<float> out;
    // Decibels to a linear peak: -20 gives 0.1, and the -23 used below about 0.071.
    const double amplitude = std::pow(10, dbfs / 20);
    for (long f = 0; f < std::lround(seconds * 48000); ++f) {
        const auto x = float(amplitude * std::sin(2 * std::numbers::pi * 1000 * double(f) / 48000));
        out.insert(out.end(), {x, x});
    }
    return out;
}

}  // namespace

TEST(ExportWatcher, AFinishedVideoIsAnnouncedWithItsLengthFrameAndSound) {
    WatcherFixture f;
    const QString path = f.folder + "/film.mov";
    f.mediaFiles.durations[path] = 95;
    QImage frame(320, 180, QImage::Format_RGB32);
    frame.fill(Qt::red);
    f.mediaFiles.frames[path] = frame;
    f.put("film.mov", 100);
    f.watcher.tick();  // as a change in the folder wakes it
    f.settle();
    // At 0 s the file was first seen with 100 bytes. The scan at 3 s finds 5000 and takes it as
    // growing, the one at 6 s finds no change, and the one at 9 s finds none again and announces
    // it. A single quiet scan isn't enough, as it could be a pause in the writing.
    f.put("film.mov", 5000);
    f.pass(3);
    ASSERT_EQ(f.watcher.growing().size(), 1);
    EXPECT_EQ(f.watcher.growing()[0].name, "film.mov");
    f.pass(3);
    EXPECT_TRUE(f.watcher.recent().isEmpty());
    f.pass(3);

    ASSERT_EQ(f.watcher.recent().size(), 1);
    const ExportWatcher::Export& item = f.watcher.recent()[0];
    EXPECT_EQ(item.id, path);
    EXPECT_EQ(item.size, 5000);
    EXPECT_EQ(item.duration, 95);
    // The export took from the first sighting at 0 s to the last growth seen at 3 s; the 6 s spent
    // waiting for it to hold still don't count.
    EXPECT_EQ(item.elapsed, 3);
    ASSERT_TRUE(item.thumbnail);
    EXPECT_FALSE(item.pixels);
    EXPECT_FALSE(item.lufs);
    EXPECT_EQ(f.mediaFiles.frameTimes, QList<double>{1.0}) << "one second in";
    EXPECT_TRUE(f.watcher.growing().isEmpty());

    const auto& activity = ActivityCenter::shared().current();
    ASSERT_TRUE(activity && activity->exportItem);
    EXPECT_EQ(activity->icon, "film");
    EXPECT_EQ(activity->title, "film.mov");
    EXPECT_EQ(f.platform.systemSounds.played, QStringList{"Glass"});
}

TEST(ExportWatcher, AnAudioExportGetsItsLoudnessAfterItsAnnouncement) {
    WatcherFixture f;
    const QString path = f.folder + "/mix.wav";
    f.mediaFiles.durations[path] = 1.5;
    f.mediaFiles.audio[path] = {tone(3, -23), 2, 48000};
    f.watcher.announceMedia(QUrl::fromLocalFile(path), 288000, 0);
    f.settle();

    ASSERT_EQ(f.watcher.recent().size(), 1);
    const ExportWatcher::Export& item = f.watcher.recent()[0];
    EXPECT_FALSE(item.thumbnail);
    EXPECT_TRUE(f.mediaFiles.frameTimes.isEmpty()) << "no frame is asked of audio";
    ASSERT_TRUE(item.lufs);
    // A 1 kHz sine at -23 dBFS in both channels measures about -23 LUFS, so one number serves for
    // loudness and, with a wider tolerance, for the peak.
    EXPECT_NEAR(*item.lufs, -23, 0.1);
    ASSERT_TRUE(item.truePeak);
    EXPECT_NEAR(*item.truePeak, -23, 0.2);
    EXPECT_EQ(ActivityCenter::shared().current()->icon, "waveform");
}

TEST(ExportWatcher, AnImageBringsItsPixelSizeAndASmallThumbnail) {
    WatcherFixture f;
    const QString path = f.folder + "/poster.png";
    // A poster: its left half red, its right half blue, a white band
    // across its middle.
    QImage picture(1600, 900, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1600; ++x)
            if (y >= 400 && y < 500)
                picture.setPixel(x, y, qRgb(255, 255, 255));
            else if (x >= 800)
                picture.setPixel(x, y, qRgb(0, 0, 255));
    const QList<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    const struct {
        const char* name;
        QImage::Format format;
        QList<QRgb> palette;
    } cases[] = {
        {"RGB", QImage::Format_RGB32, {}},
        // GIMP's indexed export keeps a palette, in as few bits as its
        // colours need.
        {"indexed", QImage::Format_Indexed8, palette},
        {"two colours", QImage::Format_Mono, palette.mid(0, 2)},
        {"grey", QImage::Format_Grayscale8, {}},
    };
    for (const auto& c : cases) {
        // Threshold dithering maps each pixel to the nearest palette colour. A diffusing dither
        // would scatter dots over flat areas, and the sampled points might land on one.
        const QImage saved =
            c.palette.isEmpty() ? picture.convertToFormat(c.format)
                                : picture.convertToFormat(c.format, c.palette, Qt::ThresholdDither);
        ASSERT_TRUE(saved.save(path)) << c.name;
        f.watcher.announceImage(QUrl::fromLocalFile(path), QFileInfo(path).size());
        f.settle();

        ASSERT_FALSE(f.watcher.recent().isEmpty()) << c.name;
        const ExportWatcher::Export& item = f.watcher.recent()[0];
        EXPECT_EQ(item.pixels, QSize(1600, 900)) << c.name;
        ASSERT_TRUE(item.thumbnail) << c.name;
        EXPECT_EQ(item.thumbnail->size(), QSize(320, 180)) << c.name;
        // Sampled away from the edges, where a scaled picture blends.
        const QPoint left(40, 30), right(280, 150), band(160, 90);
        // The thumbnail is a fifth of the picture's size, so a point times 5 is its source: (40,
        // 30) comes from (200, 150) in the red half, (280, 150) from (1400, 750) in the blue one,
        // (160, 90) from (800, 450) in the band.
        for (const QPoint at : {left, right, band}) {
            // Read from the converted picture, not the drawn one: with two colours the band has
            // lost its white, and in grey the red and blue are gone. The differences of the three
            // channels together may reach 12, which leaves room for scaling.
            const QColor expected = saved.pixelColor(at * 5);
            const QColor shown = item.thumbnail->pixelColor(at);
            EXPECT_LE(std::abs(shown.red() - expected.red()) +
                          std::abs(shown.green() - expected.green()) +
                          std::abs(shown.blue() - expected.blue()),
                      12)
                << c.name << " at " << at.x() << "," << at.y();
        }
    }
    EXPECT_FALSE(f.watcher.recent()[0].duration);
    EXPECT_EQ(ActivityCenter::shared().current()->icon, "photo");

    // Something that is no image is not announced at all.
    const QString text = f.folder + "/notes.png";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    f.watcher.announceImage(QUrl::fromLocalFile(text), 13);
    f.settle();
    // The one entry is the poster: four saves to one path made no second one, and the text file
    // added nothing.
    EXPECT_EQ(f.watcher.recent().size(), 1);
}

TEST(ExportWatcher, TheRecentListKeepsSixOneEntryPerFile) {
    FakePlatform platform;
    ExportWatcher& watcher = ExportWatcher::shared();
    for (int i = 1; i <= 7; ++i) watcher.remember(exportOf(QString("/e/%1.mov").arg(i)));
    ASSERT_EQ(watcher.recent().size(), 6);
    EXPECT_EQ(watcher.recent().front().id, "/e/7.mov");
    EXPECT_EQ(watcher.recent().back().id, "/e/2.mov");

    watcher.remember(exportOf("/e/4.mov", 99));
    ASSERT_EQ(watcher.recent().size(), 6);
    EXPECT_EQ(watcher.recent().front().id, "/e/4.mov");
    EXPECT_EQ(watcher.recent().front().size, 99);

    // A measurement for an export pushed out of the list is dropped.
    watcher.applyLoudness("/e/1.mov", -14, -1);
    for (const auto& entry : watcher.recent()) EXPECT_FALSE(entry.lufs);

    ExportWatcher::Export a = exportOf("/e/x.mov", 5);
    ExportWatcher::Export b = a;
    b.lufs = -9;
    b.thumbnail = QImage(2, 2, QImage::Format_RGB32);
    EXPECT_EQ(a, b) << "the path and size make an export";
}

TEST(ExportWatcher, ImagesAndAudioCountUntil180SecondsAfterTheirApplicationLeftTheFront) {
    const QDateTime now(QDate(2026, 12, 16), QTime(9, 0));
    // An application in front counts without a time. One that isn't needs a time at which it left,
    // and the limit is exclusive: 179 s ago counts, 180 s doesn't.
    EXPECT_TRUE(ExportWatcher::wasFrontLately(true, std::nullopt, now));
    EXPECT_FALSE(ExportWatcher::wasFrontLately(false, std::nullopt, now));
    EXPECT_TRUE(ExportWatcher::wasFrontLately(false, now.addSecs(-179), now));
    EXPECT_FALSE(ExportWatcher::wasFrontLately(false, now.addSecs(-180), now));
}

// A picture its writer closed, or renamed into place, is announced as soon as
// the folder tells, not scans later, and its card is fresh for its 15 s.
TEST(ExportWatcher, AnImageWrittenInOneGoIsAnnouncedAtOnce) {
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed into place" : "written in place");
        WatcherFixture f;
        PixelmatorBridge::shared().setFrontmost(true);
        f.watcher.start();
        f.settle();
        const QString path = f.folder + "/poster.png";
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::green);
        const QString written = renamed ? f.folder + "/.poster-XXXX" : path;
        // The format is named because the temporary file's name has no image extension that would
        // tell it.
        ASSERT_TRUE(picture.save(written, "PNG"));
        // The scan that the folder change wakes reads the faked listing, so the picture is entered
        // there too, under its final name. In the renamed case this comes before the rename
        // itself, so the entry is in place when the folder tells.
        f.put("poster.png", QFileInfo(written).size());
        if (renamed) {
            ASSERT_TRUE(QFile::rename(written, path));
        }

        ASSERT_TRUE(waitFor([&] { return !f.watcher.recent().isEmpty(); }));
        const QDateTime now = f.platform.clock.now();
        EXPECT_EQ(f.watcher.recent()[0].finished, now) << "no scan interval passed";
        EXPECT_TRUE(FreshImageExport::latest(f.watcher.recent(), now.addMSecs(14900)));
        EXPECT_FALSE(FreshImageExport::latest(f.watcher.recent(), now.addSecs(15)));
        PixelmatorBridge::shared().setFrontmost(false);
    }
}

TEST(ExportWatcher, ImagesAndAudioAreFollowedOnlyWhileTheirCompanionsApplicationIsInFront) {
    const struct {
        QString name;
        // A function, so that shared() is called once the round's fixture stands. The lambdas
        // state their return type because deduction would drop the reference.
        std::function<CompanionBridge&()> bridge;
    } cases[] = {
        {"poster.png", []() -> CompanionBridge& { return PixelmatorBridge::shared(); }},
        {"mix.wav", []() -> CompanionBridge& { return LogicBridge::shared(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        for (const bool front : {false, true}) {
            WatcherFixture f;
            c.bridge().setFrontmost(front);
            // Two sizes are needed: growth shows only against an earlier sighting, so the first
            // scan alone would leave the list empty in both cases.
            f.put(c.name, 100);
            f.watcher.tick();
            f.settle();
            f.put(c.name, 5000);
            f.pass(3);
            EXPECT_EQ(f.watcher.growing().size(), front ? 1 : 0) << "in front: " << front;
        }
    }
    // Without any bridge of the companions made, neither kind counts.
    WatcherFixture f;
    f.put("poster.png", 100);
    f.put("mix.wav", 100);
    f.watcher.tick();
    f.settle();
    f.put("poster.png", 5000);
    f.put("mix.wav", 5000);
    f.pass(3);
    EXPECT_TRUE(f.watcher.growing().isEmpty());
}

TEST(ExportWatcher, ScansRestWhileNothingIsFollowedOrScanningIsOff) {
    WatcherFixture f;
    f.watcher.start();
    f.settle();
    EXPECT_EQ(f.platform.clock.activeTimerCount(), 0) << "an empty folder needs no scans";

    f.put("film.mov", 10);
    f.watcher.tick();
    f.settle();
    EXPECT_EQ(f.platform.clock.activeTimerCount(), 1) << "a file is followed";

    Settings::editorsExports.set(false);
    f.pass(3);
    EXPECT_EQ(f.platform.clock.activeTimerCount(), 0) << "switched off";

    Settings::editorsExports.set(true);  // wakes the scans
    f.settle();
    EXPECT_EQ(f.platform.clock.activeTimerCount(), 1);
}

TEST(ExportWatcher, CustomFoldersAreChosenOnceAndRemovedWithAllTheirCopies) {
    FakePlatform platform;
    // The platform takes ownership through the unique_ptr on the next line, and the reference
    // stays for driving the panels. The test must not delete it.
    auto& chooser = *new FakeFolderChooser;
    Platform::install<FolderChooser>(std::unique_ptr<FolderChooser>(&chooser));
    ExportWatcher& watcher = ExportWatcher::shared();
    watcher.chooseFolder();
    ASSERT_EQ(chooser.panels.size(), 1);
    EXPECT_EQ(chooser.panels[0]->prompt, "Obserwuj");
    chooser.panels[0]->confirm(QUrl::fromLocalFile("/media/cuts"));
    // The same folder confirmed a second time adds no second entry, and the cancelled third panel
    // adds nothing.
    watcher.chooseFolder();
    chooser.panels[1]->confirm(QUrl::fromLocalFile("/media/cuts"));
    watcher.chooseFolder();
    chooser.panels[2]->cancel();
    EXPECT_EQ(watcher.customFolders(), QStringList{"/media/cuts"});
    EXPECT_EQ(Settings::editorsExportFolders.value(), QStringList{"/media/cuts"});
    EXPECT_TRUE(watcher.watchedFolders().contains("/media/cuts"));

    watcher.removeFolder("/media/cuts");
    EXPECT_TRUE(watcher.customFolders().isEmpty());
    EXPECT_TRUE(Settings::editorsExportFolders.value().isEmpty());
}

TEST(ExportWatcher, FormatDuration) {
    // Seconds are rounded before they're split: 59.5 becomes 60 and so 1:00, 3599.6 becomes 3600
    // and takes the form with hours, 65.4 falls to 65. 3725 is 1 hour, 2 minutes and 5 seconds.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},         {5, "0:05"},       {65.4, "1:05"},    {59.5, "1:00"},
        {3599.6, "1:00:00"}, {3600, "1:00:00"}, {3725, "1:02:05"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ExportWatcher::formatDuration(seconds), text) << seconds;
}

TEST(ExportCard, DetailLine) {
    FakePlatform platform;
    // Numbers are written in the default locale, so it is fixed to get 1.5 with a point whatever
    // the machine's settings, and put back at the end.
    QLocale::setDefault(QLocale::c());
    // Each case starts from a bare export of 1.5 MB and fills in what it names. A part without a
    // usable value is left out with its separator: a width of 0, or an export time of 1 s. A
    // duration of 0 still shows, and 65.4 s of export read as 1:05.
    struct Case {
        const char* name;
        std::function<void(ExportWatcher::Export&)> fill;
        const char* expected;
    } cases[] = {
        {"size alone", [](auto&) {}, "1.5 MB"},
        {"image", [](auto& e) { e.pixels = QSize(1920, 1080); }, "1920×1080 px · 1.5 MB"},
        {"no width", [](auto& e) { e.pixels = QSize(0, 1080); }, "1.5 MB"},
        {"duration 0", [](auto& e) { e.duration = 0; }, "1.5 MB · 0:00"},
        {"loudness and peak",
         [](auto& e) {
             e.lufs = -14.04;
             e.truePeak = -69.8;
         },
         "1.5 MB · -14.0 LUFS · TP -69.8"},
        {"peak at the floor", [](auto& e) { e.truePeak = -69.9; }, "1.5 MB"},
        {"export of a second", [](auto& e) { e.elapsed = 1; }, "1.5 MB"},
        {"export time",
         [](auto& e) {
             e.duration = 125;
             e.elapsed = 65.4;
         },
         "1.5 MB · 2:05 · eksport 1:05"},
    };
    for (const Case& c : cases) {
        ExportWatcher::Export item = exportOf("/e/a.mov", 1'500'000);
        c.fill(item);
        EXPECT_EQ(ExportCardModel::detailLine(item), QString::fromUtf8(c.expected)) << c.name;
    }
    QLocale::setDefault(QLocale::system());
}

TEST(ExportCard, FollowsTheWatchersEntryAndFallsBackToTheActivitysCopy) {
    FakePlatform platform;
    ExportWatcher& watcher = ExportWatcher::shared();
    ExportWatcher::Export item = exportOf("/e/MIX.WAV");
    watcher.remember(item);
    ExportCardModel card;
    card.setOriginal(QVariant::fromValue(item));
    EXPECT_EQ(card.placeholderSymbol(), "waveform");
    EXPECT_EQ(card.fileName(), "MIX.WAV");

    watcher.applyLoudness(item.id, -16.24, -3);
    EXPECT_TRUE(card.detailLine().contains("-16.2 LUFS")) << card.detailLine().toStdString();

    // Six newer exports push the card's own out of the list, which holds six. The card then shows
    // the copy it was given, and that one was taken before the measurement.
    for (int i = 0; i < 6; ++i) watcher.remember(exportOf(QString("/e/%1.mov").arg(i)));
    EXPECT_FALSE(card.detailLine().contains("LUFS")) << "the activity's copy again";

    ExportWatcher::Export picture = exportOf("/e/p.png");
    picture.pixels = QSize(10, 10);
    EXPECT_EQ(ExportCardModel::placeholderSymbol(picture), "photo");
    EXPECT_EQ(ExportCardModel::placeholderSymbol(exportOf("/e/a.mov")), "film");
}

TEST(ExportsPanel, ProgressTextAndTheEmptyState) {
    FakePlatform platform;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(ExportsPanelModel::progressText(1'500'000, 250'000.9), "1.5 MB · 250.0 kB/s");
    QLocale::setDefault(QLocale::system());

    ExportsPanelModel panel;
    EXPECT_TRUE(panel.empty());
    ExportWatcher::shared().publishScan({{"a.mov", 10, 1}}, {});
    EXPECT_FALSE(panel.empty()) << "a growing export alone hides it";
    EXPECT_EQ(panel.growing().size(), 1);
}

TEST(WorkstationExportFolders, ComeFromArdoursRecentSessionsAndLmmsWorkingFolder) {
    QTemporaryDir home;
    const QString h = home.path();
    // Seven sessions are listed and five count, so Stare and Szkic at the end fall out. None of
    // the export folders exists on disk: the paths come from the lists alone.
    write(h + "/.config/ardour7/recent",
          ardourRecent(h, {"Piosenka", "Demo", "Koncert", "Chor", "Remiks", "Stare", "Szkic"}));
    write(h + "/.lmmsrc.xml", lmmsConfig(h + "/Documents/lmms/"));

    EXPECT_EQ(
        WorkstationExportFolders::folders(h, h + "/.config"),
        (QStringList{h + "/Piosenka/export", h + "/Demo/export", h + "/Koncert/export",
                     h + "/Chor/export", h + "/Remiks/export", h + "/Documents/lmms/projects"}))
        << "the five newest sessions, then LMMS";
    EXPECT_TRUE(WorkstationExportFolders::folders(h + "/nobody", h + "/nobody/.config").isEmpty())
        << "missing files add nothing";
}

TEST(WorkstationExportFolders, WhatIsNoAbsolutePathAddsNothing) {
    // The list is read in pairs of name and folder. A relative folder or one starting with ~ is
    // dropped with its pair, while /s/Koncert/ after them still counts. An empty first line is
    // taken as a name, so the lines after it keep their pairs, and that pair alone is dropped.
    const struct {
        const char* name;
        QByteArray recent;
        QStringList folders;
    } ardour[] = {
        {"relative and home-relative folders",
         "A\nPiosenka\nB\n~/Demo\nC\n/s/Koncert/\n",
         {"/s/Koncert/export"}},
        {"a name without its folder", "Piosenka\n", {}},
        {"an empty name", "\n/s/Piosenka\nDemo\n/s/Demo\n", {"/s/Demo/export"}},
        {"not text", QByteArray("\x00\xff\x10\n\x01", 5), {}},
        {"empty", "", {}},
    };
    for (const auto& c : ardour) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorkstationExportFolders::ardourExports(c.recent), c.folders);
    }

    // No value means that no folder was found. The root element has to be lmms, as a paths element
    // with an absolute workingdir under another root gives nothing.
    const struct {
        const char* name;
        QByteArray config;
        std::optional<QString> folder;
    } lmms[] = {
        {"the folder written", lmmsConfig("/s/lmms/"), "/s/lmms/projects"},
        {"a relative working folder", lmmsConfig("lmms/"), std::nullopt},
        {"no working folder", "<lmms><paths artwork=\"x\"/></lmms>", std::nullopt},
        {"another program's file", "<config><paths workingdir=\"/s\"/></config>", std::nullopt},
        {"not XML", "workingdir=/s/lmms", std::nullopt},
    };
    for (const auto& c : lmms) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorkstationExportFolders::lmmsExports(c.config), c.folder);
    }

    // A folder where a file is expected is not read.
    QTemporaryDir home;
    QDir().mkpath(home.path() + "/.config/ardour7/recent");
    QDir().mkpath(home.path() + "/.lmmsrc.xml");
    EXPECT_TRUE(WorkstationExportFolders::folders(home.path(), home.path() + "/.config").isEmpty());
}

TEST(ExportWatcher, WatchesTheWorkstationsExportFoldersAfterTheMusicFolder) {
    FakePlatform platform;
    const QString h = platform.root.path();
    HomeScope scope(h);
    ExportWatcher& watcher = ExportWatcher::shared();
    watcher.addFolder("/media/cuts");
    const QStringList before = watcher.watchedFolders();
    const qsizetype music = before.indexOf(h + "/Music");
    ASSERT_GE(music, 0);
    EXPECT_EQ(before.mid(music + 1), QStringList{"/media/cuts"}) << "no workstation files yet";

    // Read again at the next look, without a restart.
    write(h + "/.config/ardour7/recent", ardourRecent(h, {"Piosenka"}));
    write(h + "/.lmmsrc.xml", lmmsConfig(h + "/Documents/lmms/"));
    // The watcher isn't told of the new files; this call reads them itself. The custom folder
    // stays last, behind Ardour's and LMMS's.
    const QStringList after = watcher.watchedFolders();
    EXPECT_EQ(after.mid(0, music + 1), before.mid(0, music + 1));
    EXPECT_EQ(after.mid(music + 1),
              (QStringList{h + "/Piosenka/export", h + "/Documents/lmms/projects", "/media/cuts"}));
}

TEST(ExportWatcher, AMixExportedIntoTheOpenArdourSessionIsAnnounced) {
    FakePlatform platform;
    FakeMediaFiles& mediaFiles = FakeMediaFiles::install();
    const QString h = platform.root.path();
    HomeScope scope(h);
    write(h + "/.config/ardour7/recent", ardourRecent(h, {"Piosenka", "Demo"}));
    const QString exports = h + "/Piosenka/export";
    const QString path = exports + "/Piosenka.wav";
    QList<ExportScan::Item> items;
    ExportWatcher& watcher = ExportWatcher::shared();
    watcher.setListing([&](const QString& listed) -> std::optional<QList<ExportScan::Item>> {
        // Only Piosenka's export folder has content, and nothing adds it by hand, so the mix can
        // be found just by way of Ardour's list.
        if (listed != exports) return {};
        return items;
    });
    auto put = [&](qint64 size) { items = {ExportScan::Item{path, size, platform.clock.now()}}; };
    auto pass = [&](double seconds) {
        platform.clock.advance(seconds);
        for (int i = 0; i < 3; ++i) {
            watcher.drain();
            QCoreApplication::processEvents();
        }
    };
    mediaFiles.durations[path] = 184;
    LogicBridge::shared().setFrontmost(true);

    put(44);
    watcher.tick();
    pass(0);
    put(2'000'000);
    pass(3);
    ASSERT_EQ(watcher.growing().size(), 1);
    EXPECT_EQ(watcher.growing()[0].name, "Piosenka.wav");
    pass(3);
    pass(3);

    ASSERT_EQ(watcher.recent().size(), 1);
    EXPECT_EQ(watcher.recent()[0].id, path);
    EXPECT_EQ(watcher.recent()[0].duration, 184);
    const auto& activity = ActivityCenter::shared().current();
    ASSERT_TRUE(activity && activity->exportItem);
    EXPECT_EQ(activity->icon, "waveform");
    EXPECT_EQ(activity->title, "Piosenka.wav");
}

TEST(ExportWatcher, ASessionOpenedOutsideTheWatchedFoldersWakesTheScansFromItsExportFolder) {
    FakePlatform platform;
    const QString h = platform.root.path();
    HomeScope scope(h);
    const QString exports = h + "/projekty/2026/Sesja/export";
    // Both folders exist before the watcher starts, but the list of sessions doesn't, so at first
    // nothing leads to the export folder.
    QDir().mkpath(exports);
    QDir().mkpath(h + "/.config/ardour7");
    const QString path = exports + "/Sesja.wav";
    // Set on the scan's queue and read here, hence atomic; shared, so it lasts as long as a
    // listing that may outlive the test.
    auto listedExports = std::make_shared<std::atomic<bool>>(false);
    const QDateTime written = platform.clock.now();
    ExportWatcher& watcher = ExportWatcher::shared();
    // The export folder as it is on disk, every file just written. The scan
    // that the last wait sees woken may still run on its queue after the
    // test: the listing holds copies of what it reads.
    watcher.setListing([exports, path, written, listedExports](
                           const QString& listed) -> std::optional<QList<ExportScan::Item>> {
        if (listed != exports) return {};
        *listedExports = true;
        // Existence comes from the disk, while size and time are fixed: the 44 isn't the length of
        // what is written below.
        if (!QFileInfo::exists(path)) return QList<ExportScan::Item>{};
        return QList<ExportScan::Item>{{path, 44, written}};
    });
    LogicBridge::shared().setFrontmost(true);
    watcher.start();
    // No timer means the first scan is over and found nothing to follow. The flag must still be
    // unset, or the test would prove nothing about the session list.
    ASSERT_TRUE(waitFor([&] { return platform.clock.activeTimerCount() == 0; }));
    EXPECT_FALSE(*listedExports);

    // Ardour opens the session: its list changes, and the scan looks there.
    write(h + "/.config/ardour7/recent", ardourRecent(h + "/projekty/2026", {"Sesja"}));
    // Both are needed: the flag shows the scan has looked into the new folder, the missing timer
    // that it found it empty and rests again.
    ASSERT_TRUE(waitFor([&] { return *listedExports && platform.clock.activeTimerCount() == 0; }));

    // Resting, the scans wake when the export begins.
    write(path, "RIFF");
    // One timer means a file is being followed. The test never advances the fake clock, so the
    // wake-up has to come from the folder and not from a scan that was due.
    EXPECT_TRUE(waitFor([&] { return platform.clock.activeTimerCount() == 1; }))
        << "a file written into the session's export folder wakes the scans";
}
