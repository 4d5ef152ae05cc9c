#pragma once

#include <QHash>
#include <QStringList>
#include <optional>

#include "companions/common/CompanionAction.h"

struct RunningApplication;

// One application that a companion follows, and how it is found and driven
// here.
struct CompanionPeer {
    // The shortcut of one command in this application.
    struct Shortcut {
        quint16 key = 0;
        quint64 flags = 0;
        QString hint;
    };

    QString name;
    // Application ids the workspace reports for it (desktop entry ids).
    QStringList ids;
    // Its window class; matched without case on the class, then on the
    // instance (start-up dialogs may carry another class).
    QStringList windowClasses;
    // The desktop entry that starts it.
    QString launchId;
    // Its own shortcuts by command id; empty: the table's own keys are its.
    QHash<QString, Shortcut> shortcuts;
    // The shortcut that gives the timeline the keyboard focus, if it needs one.
    std::optional<Shortcut> timelineFocus;

    // A desktop application known by its window classes, started through its
    // desktop entry.
    static CompanionPeer desktop(QString name, QStringList windowClasses, QString launchId);

    bool matches(const RunningApplication& app) const;
    // The table with this application's shortcuts: a command it has no
    // shortcut for stays listed, unavailable.
    CompanionActionPages actions(const CompanionActionPages& table) const;
};
