#include "platform/linux/BackendModules.h"

#include "platform/linux/DeviceNodeVideoCamera.h"
#include "platform/linux/ModuleStreamPlayer.h"
#include "platform/linux/NoMediaFiles.h"
#include "platform/linux/NoPdfDocuments.h"
#include "platform/linux/NoSpellChecker.h"
#include "platform/linux/NoStreamPlayer.h"
#include "platform/linux/NoSystemSound.h"
#include "platform/linux/NoVideoCamera.h"
#include "platform/linux/SharedModule.h"

namespace BackendModules {

SharedModule& gstreamer() {
    // Built on the first call and kept until the program ends; every caller gets the same object,
    // so the stream player, the media files and the camera share one module.
    static SharedModule module(SharedModule::candidates("brimlet-gstreamer.so"));
    return module;
}

SharedModule& calendarServer() {
    static SharedModule module(SharedModule::candidates("brimlet-calendarserver.so"));
    return module;
}

SharedModule& pdf() {
    static SharedModule module(SharedModule::candidates("brimlet-pdf.so"));
    return module;
}

SharedModule& spelling() {
    static SharedModule module(SharedModule::candidates("brimlet-spelling.so"));
    return module;
}

SharedModule& sound() {
    static SharedModule module(SharedModule::candidates("brimlet-sound.so"));
    return module;
}

}  // namespace BackendModules

// Where a module is missing, the back end that reports itself unavailable
// serves in its place.

// The radio's service holds its player from its start, the player's module
// is needed only once a station plays.
std::unique_ptr<StreamPlayer> StreamPlayer::createDefault() {
    // Returning from here has not touched the module yet. The function captures nothing, so the
    // wrapper may hold it for as long as it likes.
    return std::make_unique<ModuleStreamPlayer>([]() -> std::unique_ptr<StreamPlayer> {
        if (auto player =
                BackendModules::gstreamer().create<StreamPlayer>("brimletCreateStreamPlayer"))
            return player;
        return std::make_unique<NoStreamPlayer>();
    });
}

std::unique_ptr<MediaFiles> MediaFiles::createDefault() {
    if (auto files = BackendModules::gstreamer().create<MediaFiles>("brimletCreateMediaFiles"))
        return files;
    return std::make_unique<NoMediaFiles>();
}

std::unique_ptr<SpellChecker> SpellChecker::createDefault() {
    if (auto checker = BackendModules::spelling().create<SpellChecker>("brimletCreateSpellChecker"))
        return checker;
    return std::make_unique<NoSpellChecker>();
}

std::unique_ptr<PdfDocuments> PdfDocuments::createDefault() {
    if (auto documents = BackendModules::pdf().create<PdfDocuments>("brimletCreatePdfDocuments"))
        return documents;
    return std::make_unique<NoPdfDocuments>();
}

std::unique_ptr<SystemSound> SystemSound::createDefault() {
    if (auto sound = BackendModules::sound().create<SystemSound>("brimletCreateSystemSound"))
        return sound;
    return std::make_unique<NoSystemSound>();
}

// The camera's module loads only once the machine may have a camera.
std::unique_ptr<VideoCamera> VideoCamera::createDefault() {
    return std::make_unique<DeviceNodeVideoCamera>([]() -> std::unique_ptr<VideoCamera> {
        if (auto camera =
                BackendModules::gstreamer().create<VideoCamera>("brimletCreateVideoCamera"))
            return camera;
        return std::make_unique<NoVideoCamera>();
    });
}
