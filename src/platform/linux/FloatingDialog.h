#pragma once

#include <QDialog>

// Shows a dialog of ours without blocking the notch and brings it in front,
// since Brimlet's own windows are rarely the active ones.
inline void showFloatingDialog(QDialog& dialog) {
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}
