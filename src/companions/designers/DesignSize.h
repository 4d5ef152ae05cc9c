#pragma once

#include <QList>
#include <QString>

// One canvas size preset.
struct DesignSize {
    QString id;  // made with the table, stable while the program runs
    QString title;
    int width = 0;
    int height = 0;
    int ppi = 0;

    struct Group {
        QString title;
        QList<DesignSize> sizes;
    };
    // Social media, print at 300 ppi and screens: eight sizes each.
    static const QList<Group>& presets();
    // The group a stored index shows: the last for one beyond it, the first
    // for one below it.
    static int shownGroup(qint64 stored);
};
