/*
 * Gives a test one object that replaces the platform and offers a handle to its fakes. The handles
 * are references to objects owned by Platform, or by LoginServices for the two login services, and
 * not by this class. Code under test reaches the same objects through their interfaces, so what a
 * test sets on a handle is what that code sees. The registries are global, so two of these must
 * not be alive at once: building the second would destroy the first one's fakes.
 */
#pragma once

#include <QTemporaryDir>

#include "fakes/FakeAccessibilityReader.h"
#include "fakes/FakeApplicationChooser.h"
#include "fakes/FakeApplicationDirectory.h"
#include "fakes/FakeAudioInput.h"
#include "fakes/FakeAudioOutput.h"
#include "fakes/FakeAudioStreams.h"
#include "fakes/FakeBluetoothDevices.h"
#include "fakes/FakeBrowserAutomation.h"
#include "fakes/FakeCalendarStore.h"
#include "fakes/FakeCameraUsage.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDisplayBrightness.h"
#include "fakes/FakeDistributedNotificationCenter.h"
#include "fakes/FakeDockApplication.h"
#include "fakes/FakeDragPasteboard.h"
#include "fakes/FakeFileProgress.h"
#include "fakes/FakeFileSharing.h"
#include "fakes/FakeFullScreenProbe.h"
#include "fakes/FakeGlobalHotKey.h"
#include "fakes/FakeGlobalMouseMonitor.h"
#include "fakes/FakeHaptics.h"
#include "fakes/FakeHostResolver.h"
#include "fakes/FakeInputActivity.h"
#include "fakes/FakeKeySender.h"
#include "fakes/FakeLanguageModel.h"
#include "fakes/FakeLanguageRecognizer.h"
#include "fakes/FakeListeningModeLog.h"
#include "fakes/FakeLocalVolumes.h"
#include "fakes/FakeLocationManager.h"
#include "fakes/FakeManagedService.h"
#include "fakes/FakeMediaKeys.h"
#include "fakes/FakeMenuBarItems.h"
#include "fakes/FakeMicrophone.h"
#include "fakes/FakeMountedVolumes.h"
#include "fakes/FakeMouse.h"
#include "fakes/FakeNetworkLink.h"
#include "fakes/FakeNowPlayingCenter.h"
#include "fakes/FakeNowPlayingInfo.h"
#include "fakes/FakeOnlineAccountsLauncher.h"
#include "fakes/FakeOutputMonitor.h"
#include "fakes/FakePanelWindowing.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakePersonSegmentation.h"
#include "fakes/FakePointerSender.h"
#include "fakes/FakePowerAssertions.h"
#include "fakes/FakePowerSources.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/FakeScreenCapture.h"
#include "fakes/FakeScreenRecorder.h"
#include "fakes/FakeScreens.h"
#include "fakes/FakeScreenshotTool.h"
#include "fakes/FakeSelectedText.h"
#include "fakes/FakeServicesProvider.h"
#include "fakes/FakeSessionEvents.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/FakeStreamPlayer.h"
#include "fakes/FakeSystemSensors.h"
#include "fakes/FakeSystemSound.h"
#include "fakes/FakeTextRecognizer.h"
#include "fakes/FakeTranslator.h"
#include "fakes/FakeUsbDevices.h"
#include "fakes/FakeVideoCamera.h"
#include "fakes/FakeWindowPixels.h"
#include "fakes/FakeWorkspace.h"

// References need no full type, so a test that calls into these three includes their headers
// itself.
class NotificationCenter;
class Paths;
class UserDefaults;

// Clears the services and back ends that an earlier test left behind.
struct FreshRegistries {
    // A base class rather than a member, since bases are built before all members and the reset
    // must come before the first install.
    FreshRegistries();
};

// Installs a fake of every platform interface, with settings in memory and
// every folder under a temporary root. Make one before the first service;
// its end destroys every service, then every back end, so the next test
// starts afresh.
class FakePlatform : private FreshRegistries {
public:
    // FakeMediaFiles is not among the members. Its own install() has to come after this
    // constructor, which would otherwise clear it away.
    FakePlatform();
    ~FakePlatform();
    // The mouse's `moved` callback holds this object's address, and the destructor resets global
    // state, so a copy would wipe the fakes while the first object still used them. Declaring this
    // also rules out moves.
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    QTemporaryDir root;  // first: the paths below live under it
    // From here down the members are references, valid until the destructor runs. A new fake needs
    // a member here and an initialiser in the constructor.
    FakeClock& clock;
    FakeScreens& screens;
    // Moving it with moveTo also reports motion through `clicks`.
    FakeMouse& mouse;
    FakeWorkspace& workspace;
    FakeDistributedNotificationCenter& distributed;
    FakePanelWindowing& windowing;
    FakeDragPasteboard& drag;
    FakeGlobalMouseMonitor& clicks;
    // This and the next two are the program's own classes, not fakes.
    UserDefaults& defaults;
    NotificationCenter& notifications;
    Paths& paths;
    FakeAudioInput& audioInput;
    FakeCameraUsage& cameras;
    FakeApplicationDirectory& applications;
    FakeUsbDevices& usb;
    // Use attach before start for volumes already present, and mount for one that arrives later
    // with a signal.
    FakeMountedVolumes& volumes;
    FakeLocalVolumes& localVolumes;
    // Can be changed while a worker thread reads it.
    FakeNetworkLink& network;
    FakeBluetoothDevices& bluetooth;
    FakeListeningModeLog& listeningLog;
    FakeScreenshotTool& screenshots;
    FakeFileProgressCenter& fileProgress;
    FakePasteboard& pasteboard;
    FakeFullScreenProbe& fullScreen;
    FakeSessionEvents& session;
    FakeManagedService& loginItem;  // the application at login
    // Starts and restarts stay pending until the test calls answer, once per request.
    FakeKeepAliveAgent& keepAliveAgent;
    FakeGlobalHotKey& hotKey;
    FakeHaptics& haptics;
    // Begins with an empty list of sources; setMacBattery puts in a battery and signals.
    FakePowerSources& power;
    FakeSystemSensors& sensors;
    FakeAudioOutput& audio;
    FakeSoundPlayer& sounds;
    // Its press emits the key whether or not the keys were grabbed, so check `grabbed` separately.
    FakeMediaKeys& mediaKeys;
    FakeDisplayBrightness& backlight;
    FakeServicesProvider& services;
    FakeLanguageRecognizer& languages;
    FakeLanguageModel& languageModel;
    FakeSelectedText& selectedText;
    FakeTranslator& translator;
    FakeMenuBarItems& menuBar;
    // Players for the code to read and command, whereas `nowPlayingCenter` below keeps what the
    // code publishes about itself.
    FakeNowPlayingInfo& nowPlaying;
    FakeReduceMotion& reduceMotion;
    FakeApplicationChooser& applicationChooser;
    FakeSystemSound& systemSounds;  // named sounds
    FakePowerAssertions& powerAssertions;
    FakeFileSharing& fileSharing;
    FakeScreenCapture& screenCapture;
    FakeScreenRecorder& screenRecorder;
    FakeTextRecognizer& textRecognizer;
    FakeAudioStreams& audioStreams;
    FakeCalendarStore& calendarStore;
    FakeLocationManager& location;
    FakeOutputMonitor& outputMonitor;
    // Access is granted at first, but a request for it still waits for answer; played blocks are
    // dropped until start has given a sink.
    FakeMicrophone& microphone;
    FakeDockApplication& dock;
    FakeInputActivity& inputActivity;
    FakeKeySender& keys;
    FakeStreamPlayer& streamPlayer;
    FakeNowPlayingCenter& nowPlayingCenter;
    FakeVideoCamera& camera;
    // Unavailable unless a test makes it so: views then draw every frame
    // themselves, as a grab of their window shows.
    FakeWindowPixels& windowPixels;
    // Returns a null mask until the test sets one.
    FakePersonSegmentation& segmentation;
    FakeAccessibilityReader& accessibility;
    FakeBrowserAutomation& browser;
    // Keeps its own position, starting at (5, 5), and does not move `mouse`.
    FakePointerSender& pointer;
    FakeHostResolver& resolver;
    FakeOnlineAccountsLauncher& onlineAccounts;
};
