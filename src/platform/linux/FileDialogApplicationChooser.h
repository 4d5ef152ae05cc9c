#pragma once

#include <QStringList>

#include "platform/ApplicationChooser.h"

// Applications are chosen as their desktop entry files, in a file dialog
// over the XDG applications folders.
class FileDialogApplicationChooser : public ApplicationChooser {
public:
    // `folders`: the applications folders in XDG lookup order, the user's first.
    explicit FileDialogApplicationChooser(QStringList folders);
    ApplicationPanel* showPanel() override;

private:
    QStringList m_folders;
};
