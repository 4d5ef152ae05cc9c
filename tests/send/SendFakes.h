#pragma once

#include "fakes/FakeFileSharing.h"
#include "fakes/FakeFolderChooser.h"
#include "fakes/FaultyFileOperations.h"
#include "platform/Platform.h"

// The platform parts of sending: the real file calls with faults on demand,
// folder panels the test answers, and a sharing service. Make after the
// FakePlatform.
struct SendFakes {
    SendFakes()
        : files(install<FileOperations, FaultyFileOperations>()),
          folderChooser(install<FolderChooser, FakeFolderChooser>()),
          sharing(install<FileSharing, FakeFileSharing>()) {}

    FaultyFileOperations& files;
    FakeFolderChooser& folderChooser;
    FakeFileSharing& sharing;

private:
    template <class Interface, class Fake>
    static Fake& install() {
        auto fake = std::make_unique<Fake>();
        Fake& ref = *fake;
        Platform::install<Interface>(std::move(fake));
        return ref;
    }
};
