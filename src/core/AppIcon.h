#pragma once

// The application's icon, the file installed for the desktop: the title
// bars and task lists of the application's windows show it, and the About
// view draws it.
inline constexpr const char* kAppIconPath = ":/brimlet.svg";
