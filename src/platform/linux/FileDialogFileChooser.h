#pragma once

#include "platform/FileChooser.h"

// Files are chosen in the toolkit's file dialog, non-modal.
class FileDialogFileChooser : public FileChooser {
public:
    FilesPanel* showPanel(const QString& message, const QString& nameFilter) override;
};
