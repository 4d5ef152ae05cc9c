#pragma once

#include "platform/FolderChooser.h"

// Folders are chosen in the toolkit's file dialog, non-modal.
class FileDialogFolderChooser : public FolderChooser {
public:
    FolderPanel* showPanel(const QString& prompt, const QString& message) override;
};
