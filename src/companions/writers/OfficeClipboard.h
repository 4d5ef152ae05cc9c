#pragma once

#include <QString>
#include <optional>

// The general pasteboard as the office tools use it: plain text only.
namespace OfficeClipboard {

// Replaces the pasteboard's contents with the text.
void copy(const QString& text);
// The pasteboard's plain string; none when it holds no text.
std::optional<QString> text();

}  // namespace OfficeClipboard
