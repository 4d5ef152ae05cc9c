#pragma once

class SharedModule;

// The modules of back ends built with the program, each loaded when a back
// end it serves is first asked for.
namespace BackendModules {

// The radio's stream player and the reading of media files.
SharedModule& gstreamer();
// The desktop calendar server's store.
SharedModule& calendarServer();
// PDF files: their text, and new files made of them.
SharedModule& pdf();
// The spelling dictionaries.
SharedModule& spelling();
// The desktop's named sounds.
SharedModule& sound();

}  // namespace BackendModules
