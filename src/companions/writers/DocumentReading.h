#pragma once

#include <QString>
#include <optional>

#include "companions/writers/WordCounts.h"
#include "platform/AccessibilityReader.h"

// What an office application shows of its front document, read through
// accessibility. Every read waits for the application: the writers' worker
// queue runs them. A read that fails gives none and changes nothing.
namespace DocumentReading {

// The front window's title, or the title of its active document tab when
// the window is a tabbed web editor; none when the window cannot be read.
std::optional<QString> documentTitle(AccessibilityReader& reader, const AccessibleObject& app);

// The document's and the selection's word counts from the short status
// texts of the front window, menus and tool bars left out; none when the
// window cannot be read. The first text that gives a count decides it.
std::optional<WordCounts> readCounts(AccessibilityReader& reader, const AccessibleObject& app);

// The focused object's selected text, trimmed, or that of the document the
// focused paragraph belongs to, its paragraphs' parts one a line; "" when
// nothing is selected, none when the focused object cannot be read.
std::optional<QString> readSelection(AccessibilityReader& reader, const AccessibleObject& app);

}  // namespace DocumentReading
