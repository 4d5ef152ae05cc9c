#pragma once

#include <QString>

// Which store keeps the user's calendars.
enum class CalendarStoreKind {
    // The desktop's calendar server (Evolution Data Server).
    CalendarServer,
    // The folder of iCalendar files under our data folder.
    IcsFolder,
    // The folder until the calendar server comes, then the server.
    IcsFolderUntilServer,
};

// The calendar server's source registry, the name its client library asks
// the session bus for.
inline constexpr char kCalendarSourcesService[] = "org.gnome.evolution.dataserver.Sources5";
// Its calendar factory, which the bus starts when the library first asks.
inline constexpr char kCalendarFactoryService[] = "org.gnome.evolution.dataserver.Calendar8";

// Whether the connection `owner` of the session bus holds `service` as the
// program the service's file starts. Asks only the bus daemon, bounded in
// time; any thread may ask.
bool runsServiceProgram(const QString& owner, const QString& service);

// Why the session bus's calendar server cannot be used, in Polish; "" when
// it is its own: the registry owned by the program its service file starts,
// the factory by its own or, until the bus starts it, by none. The server's client library reads
// what the owners of these names answer without checking its types; another program that took a
// name could end the process with one wrong answer.
QString calendarServerProblem();

// The calendar server when its source registry runs on the session bus
// (the desktop started it: a server the bus could start but nobody uses
// keeps its calendars to itself) and our main loop runs GLib's main
// context, on which the server's client library answers; else the folder,
// with GLib's loop until the desktop starts the registry, if it ever does.
CalendarStoreKind chooseCalendarStore(bool registryOnBus, bool glibMainLoop);
