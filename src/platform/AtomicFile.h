#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Replaces `path` with `data` in one step, making its folder first; a reader
// sees the old file or the new one, never half of it. The reason on failure.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& data);
