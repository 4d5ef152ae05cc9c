#pragma once

#include "fakes/FakeFolderChooser.h"
#include "fakes/FaultyFileOperations.h"
#include "platform/Platform.h"

// The platform parts of sending: the real file calls with faults on demand,
// and folder panels the test answers. Make after the FakePlatform.
struct SendFakes {
    SendFakes()
        : files(install<FileOperations, FaultyFileOperations>()),
          folderChooser(install<FolderChooser, FakeFolderChooser>()) {}

    FaultyFileOperations& files;
    FakeFolderChooser& folderChooser;

private:
    template <class Interface, class Fake>
    static Fake& install() {
        auto fake = std::make_unique<Fake>();
        Fake& ref = *fake;
        Platform::install<Interface>(std::move(fake));
        return ref;
    }
};
