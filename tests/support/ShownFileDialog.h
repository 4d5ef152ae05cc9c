#pragma once

#include <QApplication>
#include <QFileDialog>

// The file dialog the program under test is showing, if any.
inline QFileDialog* shownFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}
