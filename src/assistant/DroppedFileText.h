#pragma once

#include <QString>
#include <optional>

// The text of a file dropped on the assistant: a PDF's text layer, an HTML
// page as plain text (nothing it refers to is loaded), any other file as
// plain text when it is text. Only regular files of a bounded size are read;
// the read blocks, so it runs off the main thread.
namespace DroppedFileText {

std::optional<QString> read(const QString& path);

}  // namespace DroppedFileText
