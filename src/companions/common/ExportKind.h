#pragma once

#include <QString>

// The kinds of exported file, told by the file's extension in any case.
enum class ExportKind { None, Video, Image, Audio };

ExportKind exportKindOf(const QString& path);
