#pragma once

// Which store keeps the user's calendars.
enum class CalendarStoreKind {
    // The desktop's calendar server (Evolution Data Server).
    CalendarServer,
    // The folder of iCalendar files under our data folder.
    IcsFolder,
};

// The calendar server's source registry, the name its client library asks
// the session bus for.
inline constexpr char kCalendarSourcesService[] = "org.gnome.evolution.dataserver.Sources5";

// The calendar server when its source registry runs on the session bus
// (the desktop started it: a server the bus could start but nobody uses
// keeps its calendars to itself) and our main loop runs GLib's main
// context, on which the server's client library answers; else the folder.
CalendarStoreKind chooseCalendarStore(bool registryOnBus, bool glibMainLoop);
