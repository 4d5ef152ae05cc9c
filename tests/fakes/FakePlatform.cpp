/*
 * Swaps the global back ends for fakes that a test can drive, and clears them away afterwards.
 * Building a FakePlatform empties both registries through its base class, then installs the fakes
 * while binding reference members to them, and last wires up the ones that need more than
 * installing. Platform owns what is installed, so the references hold until the destructor resets
 * the registries.
 */
#include "fakes/FakePlatform.h"

#include "fakes/FakeScreenshotMark.h"
#include "platform/LoginServices.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

namespace {

// Files the object under its interface but returns the concrete type, so tests reach the extra
// controls: installFake<Mouse, FakeMouse>() installs a Mouse and returns a FakeMouse&. With one
// type argument the interface class itself is built, as for UserDefaults and NotificationCenter.
template <class Interface, class Fake = Interface, class... Args>
Fake& installFake(Args&&... args) {
    auto fake = std::make_unique<Fake>(std::forward<Args>(args)...);
    // Taken before the move, which leaves `fake` null; the object itself stays at the same
    // address.
    Fake& ref = *fake;
    Platform::install<Interface>(std::move(fake));
    return ref;
}

// Separate from installFake because Paths::underRoot makes the object itself.
Paths& installPaths(const QString& root) {
    auto paths = Paths::underRoot(root);
    Paths& ref = *paths;
    Platform::install<Paths>(std::move(paths));
    return ref;
}

// Services go first: they are built on the back ends, and one that uses a back end while it is
// being destroyed must still find it.
void resetRegistries() {
    ServiceRegistry::reset();
    Platform::reset();
}

}  // namespace

// Runs as the base constructor, before any member of FakePlatform is set up. The same reset in
// FakePlatform's own constructor body would throw away the fakes just installed.
FreshRegistries::FreshRegistries() {
    resetRegistries();
}

// The body runs before the members are destroyed, so the temporary folder still exists while the
// services shut down. From here on the reference members must not be used.
FakePlatform::~FakePlatform() {
    resetRegistries();
}

// Members are set up in the order the header declares them, whatever the order here. `root` is not
// listed but is declared first, so root.path() is ready when the paths are installed.
FakePlatform::FakePlatform()
    : clock(installFake<Clock, FakeClock>()),
      screens(installFake<Screens, FakeScreens>()),
      mouse(installFake<Mouse, FakeMouse>()),
      workspace(installFake<Workspace, FakeWorkspace>()),
      distributed(installFake<DistributedNotificationCenter, FakeDistributedNotificationCenter>()),
      windowing(installFake<PanelWindowing, FakePanelWindowing>()),
      drag(installFake<DragPasteboard, FakeDragPasteboard>()),
      clicks(installFake<GlobalMouseMonitor, FakeGlobalMouseMonitor>()),
      defaults(installFake<UserDefaults>(QString())),
      notifications(installFake<NotificationCenter>()),
      paths(installPaths(root.path())),
      audioInput(installFake<AudioInput, FakeAudioInput>()),
      cameras(installFake<CameraUsage, FakeCameraUsage>()),
      applications(installFake<ApplicationDirectory, FakeApplicationDirectory>()),
      usb(installFake<UsbDevices, FakeUsbDevices>()),
      volumes(installFake<MountedVolumes, FakeMountedVolumes>()),
      localVolumes(installFake<LocalVolumes, FakeLocalVolumes>()),
      network(installFake<NetworkLink, FakeNetworkLink>()),
      bluetooth(installFake<BluetoothDevices, FakeBluetoothDevices>()),
      listeningLog(installFake<ListeningModeLog, FakeListeningModeLog>()),
      screenshots(installFake<ScreenshotTool, FakeScreenshotTool>()),
      fileProgress(installFake<FileProgressCenter, FakeFileProgressCenter>()),
      pasteboard(installFake<Pasteboard, FakePasteboard>()),
      fullScreen(installFake<FullScreenProbe, FakeFullScreenProbe>()),
      session(installFake<SessionEvents, FakeSessionEvents>()),
      loginItem(*new FakeManagedService),
      keepAliveAgent(*new FakeKeepAliveAgent),
      hotKey(installFake<GlobalHotKey, FakeGlobalHotKey>()),
      haptics(installFake<Haptics, FakeHaptics>()),
      power(installFake<PowerSources, FakePowerSources>()),
      sensors(installFake<SystemSensors, FakeSystemSensors>()),
      audio(installFake<AudioOutput, FakeAudioOutput>()),
      sounds(installFake<SoundPlayer, FakeSoundPlayer>()),
      mediaKeys(installFake<MediaKeys, FakeMediaKeys>()),
      backlight(installFake<DisplayBrightness, FakeDisplayBrightness>()),
      services(installFake<ServicesProvider, FakeServicesProvider>()),
      languages(installFake<LanguageRecognizer, FakeLanguageRecognizer>()),
      languageModel(installFake<LanguageModel, FakeLanguageModel>()),
      selectedText(installFake<SelectedText, FakeSelectedText>()),
      translator(installFake<Translator, FakeTranslator>()),
      menuBar(installFake<MenuBarItems, FakeMenuBarItems>()),
      nowPlaying(installFake<NowPlayingInfo, FakeNowPlayingInfo>()),
      reduceMotion(installFake<ReduceMotion, FakeReduceMotion>()),
      applicationChooser(installFake<ApplicationChooser, FakeApplicationChooser>()),
      systemSounds(installFake<SystemSound, FakeSystemSound>()),
      powerAssertions(installFake<PowerAssertions, FakePowerAssertions>()),
      fileSharing(installFake<FileSharing, FakeFileSharing>()),
      screenCapture(installFake<ScreenCapture, FakeScreenCapture>()),
      screenRecorder(installFake<ScreenRecorder, FakeScreenRecorder>()),
      textRecognizer(installFake<TextRecognizer, FakeTextRecognizer>()),
      audioStreams(installFake<AudioStreams, FakeAudioStreams>()),
      calendarStore(installFake<CalendarStore, FakeCalendarStore>()),
      location(installFake<LocationManager, FakeLocationManager>()),
      outputMonitor(installFake<OutputMonitor, FakeOutputMonitor>()),
      microphone(installFake<Microphone, FakeMicrophone>()),
      dock(installFake<DockApplication, FakeDockApplication>()),
      inputActivity(installFake<InputActivity, FakeInputActivity>()),
      keys(installFake<KeySender, FakeKeySender>()),
      streamPlayer(installFake<StreamPlayer, FakeStreamPlayer>()),
      nowPlayingCenter(installFake<NowPlayingCenter, FakeNowPlayingCenter>()),
      camera(installFake<VideoCamera, FakeVideoCamera>()),
      windowPixels(installFake<WindowPixels, FakeWindowPixels>()),
      segmentation(installFake<PersonSegmentation, FakePersonSegmentation>()),
      accessibility(installFake<AccessibilityReader, FakeAccessibilityReader>()),
      browser(installFake<BrowserAutomation, FakeBrowserAutomation>()),
      pointer(installFake<PointerSender, FakePointerSender>()),
      resolver(installFake<HostResolver, FakeHostResolver>()),
      onlineAccounts(installFake<OnlineAccountsLauncher, FakeOnlineAccountsLauncher>()) {
    // The result is dropped, as no member refers to this fake.
    installFake<ScreenshotMark, FakeScreenshotMark>();
    // A test that wants window pixels sets this back to true once the platform is built.
    windowPixels.available = false;
    // Links two fakes: mouse.moveTo calls `moved`, which reports motion to the click monitor,
    // while warpTo stays silent. A test that assigns its own `moved` replaces this link.
    mouse.moved = [this] { clicks.move(); };
    // The login item and the agent were made with plain new above, and get their owner here. They
    // belong to one LoginServices back end, so neither is installed alone, and nothing else may
    // delete them.
    Platform::install(
        std::make_unique<LoginServices>(std::unique_ptr<ManagedService>(&loginItem),
                                        std::unique_ptr<KeepAliveAgent>(&keepAliveAgent)));
}
