#pragma once

#include <QDialog>
#include <QPalette>

// Shows a dialog of ours without blocking the notch and brings it in front,
// since Brimlet's own windows are rarely the active ones.
inline void showFloatingDialog(QDialog& dialog) {
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// Brimlet's windows are dark, whatever the desktop's colours: a toolkit
// dialog of ours takes the same dark grey, light text and blue selection.
inline void wearDarkLook(QDialog& dialog) {
    QPalette palette;
    const QColor window(28, 28, 30), base(38, 38, 41), button(50, 50, 54);
    const QColor text(242, 242, 245), dimmed(128, 128, 134), selection(10, 132, 255);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, window);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, base);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::PlaceholderText, dimmed);
        palette.setColor(group, QPalette::Light, QColor(70, 70, 74));
        palette.setColor(group, QPalette::Midlight, QColor(60, 60, 64));
        palette.setColor(group, QPalette::Mid, QColor(44, 44, 47));
        palette.setColor(group, QPalette::Dark, QColor(20, 20, 22));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    dialog.setPalette(palette);
}
