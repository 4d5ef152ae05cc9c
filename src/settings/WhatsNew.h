#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QQuickView;

// The release notes: after an update the window "Co nowego" shows, once,
// what the releases since the version the user last ran have brought. The
// notes are part of the application; nothing is fetched.
class WhatsNew {
public:
    struct Item {
        QString icon;  // system symbol name
        QString pl;
        QString en;                     // also for every language without its own text
        QHash<QString, QString> other;  // language code -> text

        // The text in `language`: Polish for any "pl…", else the entry of
        // exactly that code, else English.
        QString localizedText(const QString& language) const;
    };
    struct Release {
        QString version;
        QList<Item> items;
    };

    // Every release, newest first.
    static const QList<Release>& all();

    // At launch: remembers the running version in "whatsNew.lastVersion" and,
    // for a user who ran an older version before, opens the window 1.5 s later.
    static void checkOnLaunch();
    // The newest release older than the running version, "0" when none is.
    static QString previousRelease();
    // The releases newer than `since` and not newer than the running version,
    // newest first.
    static QList<Release> releasesSince(const QString& since);
    static void show(const QString& since);
    // The language the application runs in, as a code such as "de" or "pt-BR":
    // the one chosen in the settings, else Polish, the interface's own.
    static QString language();

    static QQuickView* window();  // the window while it shows, else nullptr

    // Versions compare their runs of digits by value: "4.0.18" is newer than
    // "4.0.9" and "4.1.1" newer than "4.1". Negative, 0 or positive.
    static int compareVersions(const QString& a, const QString& b);
};
